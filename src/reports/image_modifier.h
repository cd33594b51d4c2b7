#pragma once

#include <QPointer>
#include <QRectF>
#include <QVector4D>

#include "toolkit/behaviour.h"

namespace reports {

class RoundedImage;

// Shapes the rounded-image widget on its own object: the widget asks CalculateRadius for the four
// corner radii (x top-left, y top-right, z bottom-right, w bottom-left; pixels) when it draws.
class ImageModifier : public toolkit::Behaviour {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using Behaviour::Behaviour;

    virtual QVector4D CalculateRadius(const QRectF &imageRect) const = 0;
    // The widget on this behaviour's object, found on first use and kept.
    RoundedImage *_Graphic();

protected:
    QPointer<RoundedImage> graphic;
};

// Free rounding: one radius per corner, as set. Values given in the scene's declaration are design
// values: a negative one is raised to 0 when the declaration completes. Values written later, while
// the screen runs, are stored as given (the widget draws a negative radius as 0).
class FREEIMAGEMODIFIER : public ImageModifier {
    Q_OBJECT
    Q_PROPERTY(QVector4D radius READ Radius WRITE setRadius NOTIFY radiusChanged)
    QML_ELEMENT

public:
    using ImageModifier::ImageModifier;

    QVector4D CalculateRadius(const QRectF &) const override { return radius; }
    QVector4D Radius() const { return radius; }
    // Stores the values and asks the widget to rebuild its shape.
    void setRadius(const QVector4D &value);

    void componentComplete() override;

signals:
    void radiusChanged();

private:
    QVector4D radius;
    bool m_declared = false;
};

} // namespace reports
