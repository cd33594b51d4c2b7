// Corner radii of the rounded-image widget.
#include "reports/image_modifier.h"

#include <algorithm>

#include "reports/rounded_image.h"

namespace reports {

RoundedImage *ImageModifier::_Graphic() {
    // A failed lookup is not kept: the cast is tried again on the next call.
    if (!graphic)
        graphic = qobject_cast<RoundedImage *>(parent());
    return graphic;
}

void FREEIMAGEMODIFIER::setRadius(const QVector4D &value) {
    radius = value;
    emit radiusChanged();
    if (m_declared)
        if (RoundedImage *g = _Graphic())
            g->rebuildGeometry();
}

void FREEIMAGEMODIFIER::componentComplete() {
    ImageModifier::componentComplete();
    m_declared = true;
    // The flag is set first so that this call both stores the raised radii and rebuilds the
    // widget; writes before completion only stored their values.
    setRadius({std::max(0.0f, radius.x()), std::max(0.0f, radius.y()), std::max(0.0f, radius.z()),
               std::max(0.0f, radius.w())});
}

} // namespace reports
