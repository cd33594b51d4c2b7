#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QVector4D>
#include <QtQml/qqmlregistration.h>

namespace reports {

// The report's raw picture widget: shows a picture handed to it from C++ (a loaded photo or logo),
// filling its box (cropped or fitted), with its corners rounded by the ImageModifier on the same
// object. Without a picture it draws nothing.
class RoundedImage : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    Q_PROPERTY(QSize imageSize READ imageSize NOTIFY imageChanged)
    Q_PROPERTY(bool crop MEMBER m_crop NOTIFY cropChanged)
    QML_ELEMENT

public:
    explicit RoundedImage(QQuickItem *parent = nullptr);

    const QImage &image() const { return m_image; }
    void setImage(const QImage &image);
    bool hasImage() const { return !m_image.isNull(); }
    QSize imageSize() const { return m_image.size(); }
    bool crop() const { return m_crop; }

    // Corner radii (top-left, top-right, bottom-right, bottom-left, pixels) from the modifier; a
    // negative radius draws as 0.
    QVector4D cornerRadii() const;
    // Asks for the shape to be drawn again (the modifier's values changed).
    void rebuildGeometry() { update(); }

    void paint(QPainter *painter) override;

signals:
    void imageChanged();
    void cropChanged();

private:
    QImage m_image;
    bool m_crop = true;
};

} // namespace reports
