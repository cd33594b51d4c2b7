#pragma once

#include <functional>

#include <QString>
#include <QStringList>
#include <QUrl>

namespace platform {

// The camera and gallery pickers. Each answers through a callback with the chosen or recorded
// file's path, or "" when the user cancelled; the calls return the permission answer.
class MediaPickers {
public:
    using PathDone = std::function<void(const QString &path)>;
    static constexpr const char *kGranted = "Granted";
    static constexpr const char *kDenied = "Denied";

    virtual ~MediaPickers() = default;

    // True while a capture is open (a second one must not start).
    virtual bool isCameraBusy() const = 0;
    // A photo from the default camera, saved as JPEG; maxSize (longest side, pixels) is the size
    // the caller will load it at.
    virtual QString takePicture(int maxSize, PathDone done) = 0;
    // A video from the default camera, default quality, no duration or size limit.
    virtual QString recordVideo(PathDone done) = 0;
    // One picture of the MIME type, chosen by the user under the picker title.
    virtual QString pickImage(const QString &title, const QString &mimeType, PathDone done) = 0;
    // Plays the video over the whole window until it ends or the user closes it.
    virtual void playFullScreen(const QUrl &url) = 0;
};

// The screens a desktop picker shows: drawn by the screen library (QML), which installs them.
class PickerScreens {
public:
    enum class Capture { Photo, Video };
    virtual ~PickerScreens() = default;
    // The camera's preview with a shutter; the result is written to outputPath (a photo gets
    // ".jpg" when it has no extension). done("") when cancelled or there is no camera.
    virtual void openCamera(Capture kind, const QString &outputPath, MediaPickers::PathDone done) = 0;
    virtual void openFileDialog(const QString &title, const QStringList &nameFilters,
                                MediaPickers::PathDone done) = 0;
    virtual void playVideo(const QUrl &url) = 0;
};

// The desktop pickers: the capture screen and a file dialog, drawn by the installed screens; files
// of the camera go to the cache folder's "camera" folder. Without screens (a program with no
// window) every pick is cancelled at once.
class DesktopPickers : public MediaPickers {
public:
    explicit DesktopPickers(PickerScreens *screens = nullptr) : m_screens(screens) {}
    void setScreens(PickerScreens *screens) { m_screens = screens; }

    bool isCameraBusy() const override { return m_cameraBusy; }
    QString takePicture(int maxSize, PathDone done) override;
    QString recordVideo(PathDone done) override;
    QString pickImage(const QString &title, const QString &mimeType, PathDone done) override;
    void playFullScreen(const QUrl &url) override;

    // "PNG images (*.png)" for "image/png"; the type itself as a pattern-less filter otherwise.
    static QStringList nameFilters(const QString &mimeType);
    // A new file name in the cache folder's "camera" folder, e.g. "photo-20240309-101500".
    static QString cameraOutputPath(const QString &prefix);

private:
    QString openCamera(PickerScreens::Capture kind, const QString &outputPath, PathDone done);
    PickerScreens *m_screens;
    bool m_cameraBusy = false;
};

} // namespace platform
