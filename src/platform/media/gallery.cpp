#include "platform/media/gallery.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

QString Gallery::saveImageToGallery(const QImage &image, const QString &album, const QString &fileName,
                                    const QString &extension, const Done &done) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG")) {
        if (done)
            done({false, fileName + extension, QStringLiteral("the picture could not be encoded as PNG")});
        return QString::fromLatin1(kGranted);
    }
    return saveFile(png, album, fileName, extension, done);
}

FolderGallery::FolderGallery(QString root) : m_root(std::move(root)) {}

QString FolderGallery::root() const {
    if (!m_root.isEmpty())
        return m_root;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return pictures.isEmpty() ? QDir::homePath() + QStringLiteral("/Pictures") : pictures;
}

QString FolderGallery::albumFolder(const QString &album) const {
    return QDir(root()).filePath(album);
}

QString FolderGallery::reserveUniquePath(const QString &folder, const QString &fileName,
                                         const QString &extension, QString *error) {
    const QDir dir(folder);
    // Far more than any day's reports; the bound only stops a loop on a folder that refuses all.
    constexpr int kMaxTries = 10000;
    for (int n = 1; n <= kMaxTries; ++n) {
        const QString name =
            n == 1 ? fileName + extension : QStringLiteral("%1 (%2)%3").arg(fileName).arg(n).arg(extension);
        const QString path = dir.filePath(name);
        if (QFileInfo::exists(path))
            continue;
        QFile reservation(path);
        if (reservation.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (QFileInfo::exists(path))
            continue; // taken between the check and the open
        if (error)
            *error = reservation.errorString();
        return {};
    }
    if (error)
        *error = QStringLiteral("no free file name");
    return {};
}

QString FolderGallery::saveFile(const QByteArray &bytes, const QString &album, const QString &fileName,
                                const QString &extension, const Done &done) {
    const QString folder = albumFolder(album);
    GallerySaveResult result;
    result.path = QDir(folder).filePath(fileName + extension);
    auto report = [&] {
        if (done)
            done(result);
        return QString::fromLatin1(kGranted);
    };

    if (!QDir().mkpath(folder)) {
        result.error = QStringLiteral("cannot make the folder %1").arg(folder);
        return report();
    }
    QString error;
    const QString path = reserveUniquePath(folder, fileName, extension, &error);
    if (path.isEmpty()) {
        result.error = QStringLiteral("cannot create a file in %1: %2").arg(folder, error);
        return report();
    }
    result.path = path;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        result.error = file.errorString();
        QFile::remove(path); // the empty reservation
        return report();
    }
    result.success = true;
    return report();
}

} // namespace platform
