#pragma once

#include <vector>

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QVector4D>

class QPainter;

namespace reports {

// A report page as laid out on screen, in screen pixels from the page's top-left corner: its
// background and its boxes, pictures and texts in the order the screen draws them (back to
// front). The PDF is drawn from this, so its text stays text.
struct ReportPage {
    struct Element {
        enum class Kind { Box, Picture, Text };
        Kind kind = Kind::Box;
        QRectF rect;
        QColor color;     // a box's fill, a text's colour
        QVector4D radii;  // corner rounding of a box or picture: top-left, top-right, bottom-right,
                          // bottom-left, pixels
        QImage image;     // a picture
        bool crop = true; // a picture fills its box and is cut (true) or fits inside it (false)
        QString text;     // a text
        QFont font;       // pixel-sized as on screen
        int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        Qt::TextElideMode elide = Qt::ElideNone; // a one-line text too wide for its box
    };

    // A saved report is paper: white whatever scheme the screen shows.
    static inline const QColor kPaper = QColor(255, 255, 255);

    QSizeF size;
    QColor background = kPaper;
    QString title;  // the document's title
    QByteArray xmp; // the document's XMP metadata packet; empty: Qt's own (title, dates)
    std::vector<Element> elements;

    Element &addBox(const QRectF &rect, const QColor &color, qreal radius = 0);
    Element &addPicture(const QRectF &rect, const QImage &image, qreal radius = 0, bool crop = true);
    Element &addText(const QRectF &rect, const QString &text, const QFont &font, const QColor &color,
                     int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    int count(Element::Kind kind) const;
};

// A rectangle with its own radius at each corner (top-left, top-right, bottom-right, bottom-left,
// pixels), each kept between 0 and half the shorter side.
QPainterPath roundedPath(const QRectF &rect, const QVector4D &radii);
// A picture as the page's picture widget draws it: scaled to fill its box and cut (crop) or to fit
// inside it, centred, within the rounded corners.
void paintPicture(QPainter &painter, const QRectF &box, const QImage &image, bool crop,
                  const QVector4D &radii);
// The text as a one-line text item draws it: elided to the box's width unless elide is ElideNone
// or the text wraps.
QString shownText(const ReportPage::Element &text);

// Draws the page, scaled to fit, on one A4 page of a PDF: texts as vector text with their fonts
// embedded, pictures embedded at their own resolution.
class ReportPdf {
public:
    static QByteArray render(const ReportPage &page);
};

} // namespace reports
