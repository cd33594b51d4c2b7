#pragma once

#include <memory>

#include <QList>
#include <QString>

class QObject;

namespace platform {

struct CameraDevice {
    QString name;
    bool isFrontFacing = false;
};

// A live feed of one camera. Sizes are the pixels of the frames being delivered (0 until the
// first frame); the rotation is the clockwise turn, in degrees, by which the frames reach us.
class CameraFeed {
public:
    virtual ~CameraFeed() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool videoVerticallyMirrored() const = 0;
    virtual int videoRotationAngle() const = 0;
    // Shows the feed in a picture (a QtMultimedia video output item); null shows it nowhere.
    virtual void setOutput(QObject *videoOutput) = 0;
};

// The device cameras, in the platform's order.
class CameraService {
public:
    virtual ~CameraService() = default;
    virtual QList<CameraDevice> devices() const = 0;
    // A feed on the named device asking for frames near the requested size; null when the device
    // is gone.
    virtual std::unique_ptr<CameraFeed> open(const QString &deviceName, int requestedWidth,
                                             int requestedHeight) = 0;
};

// The cameras on QtMultimedia (QMediaDevices, QCamera, a capture session into the picture).
class QtCameraService : public CameraService {
public:
    QList<CameraDevice> devices() const override;
    std::unique_ptr<CameraFeed> open(const QString &deviceName, int requestedWidth,
                                     int requestedHeight) override;
};

class Cameras {
public:
    // The installed service, else the QtMultimedia one (made on first use).
    static CameraService &service();
    // Installs a service (a test double); null goes back to the QtMultimedia one. The caller keeps
    // ownership.
    static void install(CameraService *service);
};

} // namespace platform
