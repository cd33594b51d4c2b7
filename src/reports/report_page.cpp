#include "reports/report_page.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

namespace reports {

QByteArray ReportPdf::render(const ReportPage &page) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(page.title);
        writer.setCreator(QStringLiteral("Vextorn"));
        writer.setResolution(300); // dots an inch: the pictures' own pixels show at print size
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF target(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
        if (page.size.width() > 0 && page.size.height() > 0) {
            const qreal scale =
                std::min(target.width() / page.size.width(), target.height() / page.size.height());
            painter.translate((target.width() - page.size.width() * scale) / 2, 0);
            painter.scale(scale, scale);
        }
        painter.fillRect(QRectF(QPointF(0, 0), page.size), page.background);
        for (const auto &box : page.boxes) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(box.color);
            painter.drawRoundedRect(box.rect, box.radius, box.radius);
        }
        for (const auto &picture : page.pictures) {
            if (picture.image.isNull())
                continue;
            painter.save();
            if (picture.radius > 0) {
                QPainterPath clip;
                clip.addRoundedRect(picture.rect, picture.radius, picture.radius);
                painter.setClipPath(clip);
            }
            const QSizeF fitted =
                QSizeF(picture.image.size()).scaled(picture.rect.size(), Qt::KeepAspectRatio);
            const QRectF rect(picture.rect.center() - QPointF(fitted.width() / 2, fitted.height() / 2),
                              fitted);
            painter.drawImage(rect, picture.image);
            painter.restore();
        }
        for (const auto &text : page.texts) {
            if (text.text.isEmpty())
                continue;
            painter.setFont(text.font);
            painter.setPen(text.color);
            painter.drawText(text.rect, text.flags, text.text);
        }
    }
    return bytes;
}

} // namespace reports
