/*
 * Paints a picture held in memory into the item's box, taking the corner radii afresh from the
 * neighbouring modifier at each paint.
 */
#include "reports/rounded_image.h"

#include <algorithm>

#include <QPainter>

#include "reports/image_modifier.h"
#include "reports/report_page.h"
#include "toolkit/objects.h"

namespace reports {

RoundedImage::RoundedImage(QQuickItem *parent) : QQuickPaintedItem(parent) {
    // The crop property writes m_crop directly, without a setter, so its change signal is the
    // place to ask for a repaint.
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
    // Clamped per corner, so one negative radius leaves the other three as they are.
    return {std::max(0.0f, r.x()), std::max(0.0f, r.y()), std::max(0.0f, r.z()), std::max(0.0f, r.w())};
}

void RoundedImage::paint(QPainter *painter) {
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    paintPicture(*painter, boundingRect(), m_image, m_crop, cornerRadii());
}

} // namespace reports
