/*
 * Lists the cameras and opens feeds on them through QtMultimedia. open() finds the device by its
 * name and builds a feed, which settles on a format, then joins camera and sink in a capture
 * session. A new feed is idle until Play(). Each frame that reaches the watched sink refreshes the
 * size, mirroring and rotation, so the getters describe the latest frame, not the requested size.
 */
#include "platform/cameras/camera_service.h"

#include <cstdlib>

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>

namespace platform {

namespace {

CameraService *s_installed = nullptr;

// A device without a front or back mark (a USB webcam on a desktop) counts as back-facing: it
// looks at the world, not at the user.
bool frontFacing(const QCameraDevice &d) {
    return d.position() == QCameraDevice::FrontFace;
}

class QtCameraFeed : public CameraFeed {
public:
    QtCameraFeed(const QCameraDevice &device, int w, int h) : m_camera(device) {
        // The format nearest the requested size.
        QCameraFormat best;
        // Distance is the difference in pixel count, so the aspect ratio plays no part; -1 means
        // no candidate yet. For 640x480 (307200 pixels), 320x240 is 230400 away and 1280x720 is
        // 614400 away, so 320x240 wins. On a tie the earlier format stays.
        long long bestScore = -1;
        for (const QCameraFormat &f : device.videoFormats()) {
            const long long score =
                std::llabs(1LL * f.resolution().width() * f.resolution().height() - 1LL * w * h);
            if (bestScore < 0 || score < bestScore) {
                best = f;
                bestScore = score;
            }
        }
        if (!best.isNull())
            m_camera.setCameraFormat(best);
        m_session.setCamera(&m_camera);
        m_session.setVideoSink(&m_ownSink);
        watch(&m_ownSink);
    }
    ~QtCameraFeed() override { m_camera.stop(); }

    void Play() override { m_camera.start(); }
    void Stop() override { m_camera.stop(); }
    bool isPlaying() const override { return m_camera.isActive(); }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    bool videoVerticallyMirrored() const override { return m_mirrored; }
    int videoRotationAngle() const override { return m_rotation; }

    void setOutput(QObject *videoOutput) override {
        // Without a picture the feed falls back to its own sink, so the frame figures keep being
        // updated.
        if (!videoOutput) {
            m_session.setVideoSink(&m_ownSink);
            watch(&m_ownSink);
            return;
        }
        m_session.setVideoOutput(videoOutput);
        if (QVideoSink *sink = m_session.videoSink())
            watch(sink);
    }

private:
    // The old connection goes first, so that one sink at a time writes the frame figures.
    void watch(QVideoSink *sink) {
        QObject::disconnect(m_frames);
        m_frames =
            QObject::connect(sink, &QVideoSink::videoFrameChanged, sink, [this](const QVideoFrame &frame) {
                m_width = frame.width();
                m_height = frame.height();
                m_mirrored = frame.mirrored();
                m_rotation = int(frame.rotationAngle());
            });
    }

    QCamera m_camera;
    QMediaCaptureSession m_session;
    QVideoSink m_ownSink;
    QMetaObject::Connection m_frames;
    int m_width = 0, m_height = 0, m_rotation = 0;
    bool m_mirrored = false;
};

} // namespace

QList<CameraDevice> QtCameraService::devices() const {
    QList<CameraDevice> out;
    for (const QCameraDevice &d : QMediaDevices::videoInputs())
        out.push_back({d.description(), frontFacing(d)});
    return out;
}

std::unique_ptr<CameraFeed> QtCameraService::open(const QString &deviceName, int requestedWidth,
                                                  int requestedHeight) {
    // With two devices of the same description the first one listed is opened.
    for (const QCameraDevice &d : QMediaDevices::videoInputs())
        if (d.description() == deviceName)
            return std::make_unique<QtCameraFeed>(d, requestedWidth, requestedHeight);
    return nullptr;
}

CameraService &Cameras::service() {
    if (s_installed)
        return *s_installed;
    // Never deleted, so it outlasts the static objects destroyed at exit.
    static auto *service = new QtCameraService;
    return *service;
}

void Cameras::install(CameraService *service) {
    s_installed = service;
}

} // namespace platform
