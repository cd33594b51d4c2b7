#pragma once

#include <QStringList>
#include <QUrl>
#include <QVariant>

#include "platform/media/media_pickers.h"
#include "toolkit/behaviour.h"

class QQuickItem;

namespace reports {

// The desktop pickers' screens, drawn over the current scene from templates: "CameraCapture" (the
// camera's preview with a shutter, or "No camera"), "ImagePicker" (a file dialog) and
// "VideoPlayback" (a video over the whole window). A screen that goes away unanswered (its scene
// was left) answers as cancelled, so the camera is never left busy.
class QuickPickerScreens : public platform::PickerScreens {
public:
    static constexpr const char *kCameraTemplate = "CameraCapture";
    static constexpr const char *kPickerTemplate = "ImagePicker";
    static constexpr const char *kVideoTemplate = "VideoPlayback";

    // Makes these the screens of the desktop pickers (once; later calls do nothing).
    static void install();

    void openCamera(Capture kind, const QString &outputPath, platform::MediaPickers::PathDone done) override;
    void openFileDialog(const QString &title, const QStringList &nameFilters,
                        platform::MediaPickers::PathDone done) override;
    void playVideo(const QUrl &url) override;

private:
    static QQuickItem *open(const char *templateName);
};

// The behaviour of a picker screen: what the screen needs to know, and its answer.
class PickerScreen : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(bool video MEMBER video NOTIFY changed)
    Q_PROPERTY(QString outputPath MEMBER outputPath NOTIFY changed)
    Q_PROPERTY(QUrl outputUrl READ outputUrl NOTIFY changed)
    Q_PROPERTY(QString title MEMBER title NOTIFY changed)
    Q_PROPERTY(QStringList nameFilters MEMBER nameFilters NOTIFY changed)
    Q_PROPERTY(QUrl url MEMBER url NOTIFY changed)
    Q_PROPERTY(bool hasCamera READ hasCamera CONSTANT)
    // Where the file dialog opens: the user's pictures folder.
    Q_PROPERTY(QUrl startFolder READ startFolder CONSTANT)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    ~PickerScreen() override;

    bool video = false;
    QString outputPath;
    QString title;
    QStringList nameFilters;
    QUrl url;
    platform::MediaPickers::PathDone done;

    QUrl outputUrl() const { return QUrl::fromLocalFile(outputPath); }
    static QUrl startFolder();
    // Whether the device has a camera (QtMultimedia's list of video inputs).
    static bool hasCamera();

    // The chosen or recorded file (a local path or a file URL), then the screen closes.
    Q_INVOKABLE void finish(const QVariant &file);
    Q_INVOKABLE void cancel() { finish(QVariant(QString())); }

    // True while a picker screen is open, and in the frame after one closed: the key press that
    // closed it (Escape in a file dialog) is the picker's, not the screen's beneath.
    static bool takesBackKey();
    // The screen is open from now until it answers (through done, which may be empty).
    void awaitAnswer(platform::MediaPickers::PathDone answer);

signals:
    void changed();

protected:
    void OnDestroy() override;

private:
    void answer(const QString &path);
    static inline int s_open = 0;                // screens waiting for their answer
    static inline long long s_closedFrame = -10; // toolkit frame count when one last answered
    bool m_counted = false;
};

} // namespace reports
