/*
 * Collects a page as a flat list of drawable elements and renders that list into PDF bytes held in
 * memory. The add functions append in call order and render paints in the same order, so a later
 * element covers an earlier one. They return the stored element, so a caller can still adjust what
 * the arguments don't cover, such as separate corner radii or the elide mode. The path, picture
 * and elision helpers hold the drawing rules that render applies to each kind.
 */
#include "reports/report_page.h"

#include <algorithm>

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace reports {

using Kind = ReportPage::Element::Kind;

ReportPage::Element &ReportPage::addBox(const QRectF &rect, const QColor &color, qreal radius) {
    Element e;
    e.kind = Kind::Box;
    e.rect = rect;
    e.color = color;
    e.radii = QVector4D(float(radius), float(radius), float(radius), float(radius));
    // The reference points into the vector, so the next add may invalidate it; finish adjusting
    // one element before adding another.
    return elements.emplace_back(std::move(e));
}

ReportPage::Element &ReportPage::addPicture(const QRectF &rect, const QImage &image, qreal radius,
                                            bool crop) {
    Element &e = addBox(rect, {}, radius);
    e.kind = Kind::Picture;
    e.image = image;
    e.crop = crop;
    return e;
}

ReportPage::Element &ReportPage::addText(const QRectF &rect, const QString &text, const QFont &font,
                                         const QColor &color, int flags) {
    Element &e = addBox(rect, color);
    e.kind = Kind::Text;
    e.text = text;
    e.font = font;
    e.flags = flags;
    return e;
}

int ReportPage::count(Element::Kind kind) const {
    return int(
        std::count_if(elements.begin(), elements.end(), [kind](const Element &e) { return e.kind == kind; }));
}

QPainterPath roundedPath(const QRectF &r, const QVector4D &radii) {
    const float most = float(std::min(r.width(), r.height()) / 2);
    // Negative radii become 0 and large ones half the shorter side: in a 100 by 40 box a radius of
    // 30 becomes 20, so neighbouring arcs can't overlap. The inner max keeps the upper bound from
    // dropping below the lower one for a negative size, which std::clamp doesn't allow.
    auto clamp = [most](float v) { return std::clamp(v, 0.0f, std::max(0.0f, most)); };
    const float tl = clamp(radii.x()), tr = clamp(radii.y()), br = clamp(radii.z()), bl = clamp(radii.w());
    QPainterPath p;
    p.moveTo(r.left() + tl, r.top());
    p.lineTo(r.right() - tr, r.top());
    // Angles count counter-clockwise from three o'clock, so a start at 90 with a sweep of -90 runs
    // clockwise from the top edge to the right edge.
    p.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    p.lineTo(r.right(), r.bottom() - br);
    p.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    p.lineTo(r.left() + bl, r.bottom());
    p.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    p.lineTo(r.left(), r.top() + tl);
    p.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    p.closeSubpath();
    return p;
}

void paintPicture(QPainter &painter, const QRectF &box, const QImage &image, bool crop,
                  const QVector4D &radii) {
    if (image.isNull() || box.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(roundedPath(box, radii), Qt::IntersectClip);
    // A 400 by 200 image in a 100 by 100 box becomes 200 by 100 when cropped, the clip cutting 50
    // from each side, and 100 by 50 when fitted.
    const QSizeF size =
        QSizeF(image.size()).scaled(box.size(), crop ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    painter.drawImage(QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size), image);
    painter.restore();
}

QString shownText(const ReportPage::Element &text) {
    if (text.elide == Qt::ElideNone || (text.flags & Qt::TextWordWrap))
        return text.text;
    return QFontMetricsF(text.font).elidedText(text.text, text.elide, text.rect.width());
}

QByteArray ReportPdf::render(const ReportPage &page) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the painter before the writer, and both before bytes is
        // returned; the PDF is complete only once painting has ended.
        QPdfWriter writer(&buffer);
        writer.setTitle(page.title);
        writer.setCreator(QStringLiteral("Vextorn"));
        if (!page.xmp.isEmpty())
            writer.setDocumentXmpMetadata(page.xmp);
        writer.setResolution(300); // dots an inch: the pictures' own pixels show at print size
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF target(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
        if (page.size.width() > 0 && page.size.height() > 0) {
            // The smaller ratio keeps the whole page on the sheet. Left-over width is split
            // between both sides, while left-over height stays at the bottom.
            const qreal scale =
                std::min(target.width() / page.size.width(), target.height() / page.size.height());
            painter.translate((target.width() - page.size.width() * scale) / 2, 0);
            painter.scale(scale, scale);
        }
        painter.fillRect(QRectF(QPointF(0, 0), page.size), page.background);
        for (const auto &e : page.elements) {
            switch (e.kind) {
            case Kind::Box:
                painter.setPen(Qt::NoPen);
                painter.setBrush(e.color);
                painter.drawPath(roundedPath(e.rect, e.radii));
                break;
            case Kind::Picture:
                paintPicture(painter, e.rect, e.image, e.crop, e.radii);
                break;
            case Kind::Text:
                if (e.text.isEmpty())
                    break;
                painter.setFont(e.font);
                painter.setPen(e.color);
                painter.drawText(e.rect, e.flags, shownText(e));
                break;
            }
        }
    }
    return bytes;
}

} // namespace reports
