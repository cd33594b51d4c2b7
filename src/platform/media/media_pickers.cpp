/*
 * Runs the desktop's camera, file dialog and video playback through the installed screens, which
 * answer later through a callback. Photo and video requests meet in openCamera(), which keeps at
 * most one capture open by a busy flag. Permission is reported as granted on each path, so a
 * caller learns of a cancelled pick only from an empty path.
 */
#include "platform/media/media_pickers.h"

#include <QDateTime>
#include <QDir>
#include <QMimeDatabase>

#include "platform/platform.h"

namespace platform {

QString DesktopPickers::openCamera(PickerScreens::Capture kind, const QString &outputPath, PathDone done) {
    if (!m_screens || m_cameraBusy) {
        if (done)
            done({});
        return QString::fromLatin1(kGranted);
    }
    // Set before the screen is opened: a screen that answers at once would otherwise clear the
    // flag first and leave it stuck at true.
    m_cameraBusy = true;
    m_screens->openCamera(kind, outputPath, [this, done](const QString &path) {
        // Cleared before done runs, so that the callback may itself start the next capture.
        m_cameraBusy = false;
        if (done)
            done(path);
    });
    return QString::fromLatin1(kGranted);
}

QString DesktopPickers::takePicture(int, PathDone done) {
    return openCamera(PickerScreens::Capture::Photo, cameraOutputPath(QStringLiteral("photo")),
                      std::move(done));
}

QString DesktopPickers::recordVideo(PathDone done) {
    return openCamera(PickerScreens::Capture::Video, cameraOutputPath(QStringLiteral("video")),
                      std::move(done));
}

QString DesktopPickers::pickImage(const QString &title, const QString &mimeType, PathDone done) {
    if (!m_screens) {
        if (done)
            done({});
        return QString::fromLatin1(kGranted);
    }
    m_screens->openFileDialog(title, nameFilters(mimeType), std::move(done));
    return QString::fromLatin1(kGranted);
}

void DesktopPickers::playFullScreen(const QUrl &url) {
    if (m_screens)
        m_screens->playVideo(url);
}

QStringList DesktopPickers::nameFilters(const QString &mimeType) {
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    if (!type.isValid())
        return {mimeType};
    // "PNG images (*.png)"; Qt's own filterString gives "PNG image (*.png)".
    QString name = type.name() == QLatin1String("image/png") ? QStringLiteral("PNG images") : type.comment();
    return {QStringLiteral("%1 (%2)").arg(name, type.globPatterns().join(QLatin1Char(' ')))};
}

QString DesktopPickers::cameraOutputPath(const QString &prefix) {
    auto *p = Platform::instance();
    const QString cache = p ? p->folders().temporaryCachePath : QDir::tempPath();
    const QString folder = QDir(cache).filePath(QStringLiteral("camera"));
    QDir().mkpath(folder);
    // Milliseconds keep two captures within one second apart; the name carries no extension.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    return QDir(folder).filePath(QStringLiteral("%1-%2").arg(prefix, stamp));
}

} // namespace platform
