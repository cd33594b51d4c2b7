#pragma once

#include <memory>

#include <QPointer>
#include <QQuaternion>
#include <QQuickItem>
#include <QVariant>

#include "toolkit/behaviour.h"

namespace platform {
class CameraFeed;
}

namespace location {

// The compass view: the live picture of the last back-facing camera in the full-screen picture
// `bg` (a video output; its "mirrorScale" property flips it vertically), kept upright every frame,
// with `fit` (an item with an "aspectRatio" property) taking the feed's proportions; the object
// this behaviour sits on is turned against the gyroscope's roll so what it carries stays level.
// Without a camera the view stays inert and says why in `message` (and in the log). While ready,
// the back key returns to "Start".
class Compass : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *bg MEMBER bg NOTIFY changed)
    Q_PROPERTY(QQuickItem *fit MEMBER fit NOTIFY changed)
    Q_PROPERTY(QObject *MainCamera MEMBER MainCamera NOTIFY changed) // held, never used
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool isCamReady READ camReady NOTIFY changed)
    Q_PROPERTY(bool isGyroReady READ gyroReady NOTIFY changed)
    Q_PROPERTY(QString cameraName READ cameraName NOTIFY changed)
    QML_ELEMENT

public:
    explicit Compass(QObject *parent = nullptr);
    ~Compass() override;

    QPointer<QQuickItem> bg;
    QPointer<QQuickItem> fit;
    QPointer<QObject> MainCamera;

    QString message() const { return m_message; }
    bool camReady() const { return isCamReady; }
    bool gyroReady() const { return isGyroReady; }
    QString cameraName() const { return m_cameraName; }

    // What the last frame set, in the toolkit's sense (counter-clockwise degrees).
    float aspectRatio() const;
    float pictureScaleY() const;
    float pictureAngle() const;
    float objectAngle() const;

signals:
    void changed();

protected:
    void Start() override;
    void Update() override;

private:
    void inert(const QString &why);

    std::unique_ptr<platform::CameraFeed> cam;
    bool isCamReady = false;
    bool isGyroReady = false;
    QVariant defaultBg;   // the picture's source before the feed; kept, never put back
    QQuaternion rotation; // set when the gyroscope is taken; never read
    QString m_message;
    QString m_cameraName;
};

} // namespace location
