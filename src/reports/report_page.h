#pragma once

#include <vector>

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

namespace reports {

// A report page as laid out on screen, in screen pixels from the page's top-left corner: its
// background, its texts and its pictures. The PDF is drawn from this, so its text stays text.
struct ReportPage {
    struct Text {
        QRectF rect;
        QString text;
        QFont font; // pixel-sized as on screen
        QColor color;
        int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    };
    struct Picture {
        QRectF rect;
        QImage image;
        qreal radius = 0; // corner rounding, pixels
    };
    struct Box {
        QRectF rect;
        QColor color;
        qreal radius = 0;
    };

    QSizeF size;
    QColor background = Qt::white;
    QString title; // the document's title
    std::vector<Box> boxes;
    std::vector<Text> texts;
    std::vector<Picture> pictures;
};

// Draws the page, scaled to fit, on one A4 page of a PDF: texts as vector text with their fonts
// embedded, pictures embedded at their own resolution.
class ReportPdf {
public:
    static QByteArray render(const ReportPage &page);
};

} // namespace reports
