#include "platform/media/gallery.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "platform/folders.h"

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

namespace {

enum class Placed { Done, Taken, Unsupported, Failed };

// Moves from to to unless to exists, atomically.
Placed renameNoReplace(const QByteArray &from, const QByteArray &to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return Placed::Done;
    if (errno == EEXIST)
        return Placed::Taken;
    return errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ? Placed::Unsupported : Placed::Failed;
}

// The same with a second name for the file, then the first dropped.
Placed linkNoReplace(const QByteArray &from, const QByteArray &to) {
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return Placed::Done;
    }
    if (errno == EEXIST)
        return Placed::Taken;
    return errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV ? Placed::Unsupported : Placed::Failed;
}

// Writes all of bytes to fd and syncs it; "" or the system's reason.
QString writeAll(int fd, const QByteArray &bytes) {
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return QString::fromLocal8Bit(std::strerror(n < 0 ? errno : EIO));
        data += n;
        left -= n;
    }
    if (::fsync(fd) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

// Like mkpath, each folder it makes readable as the user's own files are (the app's are owner-only).
bool makeSharedPath(const QString &folder) {
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (QFileInfo(clean).isDir())
        return true;
    const QString parent = QFileInfo(clean).absolutePath();
    if (parent == clean || !makeSharedPath(parent))
        return false;
    if (!QDir().mkdir(clean))
        return QFileInfo(clean).isDir(); // made by someone else meanwhile
    QFile::setPermissions(clean, Folders::sharedFolderMode());
    return true;
}

// Leftovers of saves that a kill or power loss interrupted; a save in progress is younger.
void removeStaleTemporaries(const QString &folder) {
    const QString pattern = QString::fromLatin1(FolderGallery::kTemporaryPattern)
                                .replace(QStringLiteral("XXXXXX"), QStringLiteral("*"));
    const QDateTime cutoff = QDateTime::currentDateTimeUtc().addSecs(-60);
    const QFileInfoList files = QDir(folder).entryInfoList({pattern}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : files)
        if (file.lastModified().toUTC() < cutoff)
            QFile::remove(file.absoluteFilePath());
}

} // namespace

QString FolderGallery::publishUnique(const QString &tempPath, const QString &fileName,
                                     const QString &extension, QString *error) {
    const QDir dir = QFileInfo(tempPath).absoluteDir();
    const QByteArray from = QFile::encodeName(tempPath);
    // Far more than any day's reports; the bound only stops a loop on a folder that refuses all.
    constexpr int kMaxTries = 10000;
    bool canRename = true, canLink = true;
    for (int n = 1; n <= kMaxTries; ++n) {
        const QString name =
            n == 1 ? fileName + extension : QStringLiteral("%1 (%2)%3").arg(fileName).arg(n).arg(extension);
        const QString path = dir.filePath(name);
        const QByteArray to = QFile::encodeName(path);
        Placed placed = Placed::Unsupported;
        if (canRename && (placed = renameNoReplace(from, to)) == Placed::Unsupported)
            canRename = false;
        if (!canRename && canLink && (placed = linkNoReplace(from, to)) == Placed::Unsupported)
            canLink = false;
        if (!canRename && !canLink) {
            // Neither (some network and FUSE file systems): a name seen free is taken at once.
            if (QFileInfo::exists(path)) {
                placed = Placed::Taken;
            } else {
                placed = ::rename(from.constData(), to.constData()) == 0 ? Placed::Done : Placed::Failed;
            }
        }
        switch (placed) {
        case Placed::Done:
            return path;
        case Placed::Taken:
            continue;
        case Placed::Unsupported:
        case Placed::Failed:
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(errno));
            return {};
        }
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

    if (!makeSharedPath(folder)) {
        result.error = QStringLiteral("cannot make the folder %1").arg(folder);
        return report();
    }
    removeStaleTemporaries(folder);

    QTemporaryFile file(QDir(folder).filePath(QString::fromLatin1(kTemporaryPattern)));
    file.setAutoRemove(true); // whatever fails below, the temporary file goes
    if (!file.open()) {
        result.error = QStringLiteral("cannot create a file in %1: %2").arg(folder, file.errorString());
        return report();
    }
    // A picture for the user to open and share: the user's usual mode, not the app's owner-only one.
    file.setPermissions(Folders::sharedFileMode());
    // Written and synced before it gets its name: a full disk fails here, and a crash cannot leave a
    // named but empty picture. Written straight to the descriptor so that the reason is the
    // system's own ("No space left on device"); Qt's buffer would make a short write "Unknown error".
    if (const QString why = writeAll(file.handle(), bytes); !why.isEmpty()) {
        result.error = why;
        return report();
    }
    QString error;
    const QString path = publishUnique(file.fileName(), fileName, extension, &error);
    if (path.isEmpty()) {
        result.error = QStringLiteral("cannot name the file in %1: %2").arg(folder, error);
        return report();
    }
    file.setAutoRemove(false); // it has its name now (the temporary name is gone)
    result.path = path;
    result.success = true;
    return report();
}

} // namespace platform
