// The compass view over the live back camera, kept upright and unmirrored every frame.
#include "location/compass.h"

#include <cmath>

#include <QQuickWindow>

#include "location/screen_items.h"
#include "platform/cameras/camera_service.h"
#include "platform/sensors/sensor_service.h"
#include "toolkit/input.h"
#include "toolkit/log.h"
#include "toolkit/scene_manager.h"

namespace location {

// Nothing is opened here: the scene's items are bound after construction, so all camera and
// gyroscope work waits for Start().
Compass::Compass(QObject *parent) : Behaviour(parent) {}
Compass::~Compass() = default;

// Both failure paths of Start() end here. With isCamReady false, Update() returns before it
// touches `cam`, which is null in these cases.
void Compass::inert(const QString &why) {
    toolkit::Log::info(why);
    isCamReady = false;
    m_message = why;
    emit changed();
}

void Compass::Start() {
    if (bg)
        defaultBg = bg->property("source");
    platform::CameraService &cameras = platform::Cameras::service();
    const QList<platform::CameraDevice> devices = cameras.devices();
    if (devices.isEmpty()) {
        inert(QStringLiteral("No camera"));
        return;
    }
    // The feed asks for the screen's size in pixels.
    int width = 0, height = 0;
    // Window sizes are in device-independent pixels, so a width of 420 at ratio 2 asks for 840.
    // Without an item or a window, 0 by 0 is passed on.
    if (item() && item()->window()) {
        const qreal ratio = item()->window()->effectiveDevicePixelRatio();
        width = int(item()->window()->width() * ratio);
        height = int(item()->window()->height() * ratio);
    }
    // The last back-facing device listed wins; earlier ones are dropped unplayed.
    for (const platform::CameraDevice &d : devices) {
        if (d.isFrontFacing)
            continue;
        // A device that fails to open leaves the earlier feed and its name in place, so `cam` and
        // m_cameraName keep describing the same device.
        if (auto feed = cameras.open(d.name, width, height)) {
            cam = std::move(feed);
            m_cameraName = d.name;
        }
    }
    if (!cam) {
        inert(QStringLiteral("No back camera"));
        return;
    }
    if (!cam->isPlaying())
        cam->Play();
    cam->setOutput(bg);
    // Set only once `cam` is held: Update() relies on this flag and dereferences `cam` without a
    // null check.
    isCamReady = true;

    platform::GyroSensor &gyro = platform::Sensors::gyro();
    if (gyro.supported()) {
        gyro.setEnabled(true);
        isGyroReady = true;
        rotation = QQuaternion(0, 0, 0, 1); // (x, y, z, w) = (0, 0, 1, 0)
    }
    emit changed();
}

void Compass::Update() {
    if (!isCamReady)
        return;
    // Both sizes must be positive, as a zero height would divide by zero. A 1280 by 720 feed gives
    // about 1.78.
    if (fit && cam->width() > 0 && cam->height() > 0)
        fit->setProperty("aspectRatio", float(cam->width()) / float(cam->height()));
    if (bg) {
        bg->setProperty("mirrorScale", cam->videoVerticallyMirrored() ? -1.0 : 1.0);
        ScreenItems::setLocalRotation(bg, -float(cam->videoRotationAngle()));
    }
    if (isGyroReady && item()) {
        // Only the attitude's turn about the screen's normal, reversed: (0, 0, −z, w), normalised.
        const QQuaternion a = platform::Sensors::gyro().attitude();
        const float z = -a.z(), w = a.scalar();
        // z and w are proportional to the sine and cosine of half the angle, so atan2 needs no
        // normalising and its result is doubled. An attitude with z = 0.5 and w = 0.866 gives −30
        // degrees, doubled to −60. With both zero there is no turn to recover, and 0 is used.
        const float angle = (z == 0 && w == 0) ? 0.0f : float(2 * std::atan2(z, w) * 180 / M_PI);
        ScreenItems::setLocalRotation(item(), angle);
    }
    if (toolkit::Input::GetKeyDown(Qt::Key_Escape))
        toolkit::SceneManager::LoadScene(QStringLiteral("Start"));
}

// Read back from the item's property, not from a stored copy, so it shows what the item really
// holds; 0 without an item.
float Compass::aspectRatio() const {
    return fit ? fit->property("aspectRatio").toFloat() : 0.0f;
}
float Compass::pictureScaleY() const {
    return bg ? bg->property("mirrorScale").toFloat() : 0.0f;
}
float Compass::pictureAngle() const {
    return ScreenItems::localRotation(bg);
}
float Compass::objectAngle() const {
    return ScreenItems::localRotation(item());
}

} // namespace location
