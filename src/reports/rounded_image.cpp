#include "reports/rounded_image.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "reports/image_modifier.h"
#include "toolkit/objects.h"

namespace reports {

RoundedImage::RoundedImage(QQuickItem *parent) : QQuickPaintedItem(parent) {
    connect(this, &RoundedImage::cropChanged, this, [this] { update(); });
}

void RoundedImage::setImage(const QImage &image) {
    m_image = image;
    emit imageChanged();
    update();
}

QVector4D RoundedImage::cornerRadii() const {
    auto *modifier = toolkit::getComponent<ImageModifier>(const_cast<RoundedImage *>(this));
    if (!modifier)
        return {};
    const QVector4D r = modifier->CalculateRadius(boundingRect());
    return {std::max(0.0f, r.x()), std::max(0.0f, r.y()), std::max(0.0f, r.z()), std::max(0.0f, r.w())};
}

namespace {
// A rectangle with its own radius at each corner (top-left, top-right, bottom-right, bottom-left),
// each kept to half the shorter side.
QPainterPath roundedPath(const QRectF &r, QVector4D radii) {
    const float most = float(std::min(r.width(), r.height()) / 2);
    const float tl = std::min(radii.x(), most), tr = std::min(radii.y(), most);
    const float br = std::min(radii.z(), most), bl = std::min(radii.w(), most);
    QPainterPath p;
    p.moveTo(r.left() + tl, r.top());
    p.lineTo(r.right() - tr, r.top());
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
} // namespace

void RoundedImage::paint(QPainter *painter) {
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = boundingRect();
    painter->setClipPath(roundedPath(box, cornerRadii()));
    const QSizeF size =
        QSizeF(m_image.size())
            .scaled(box.size(), m_crop ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    painter->drawImage(QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size), m_image);
}

} // namespace reports
