/*
 * Maps note names to full paths and reads, writes or deletes the files there. Load, Write and
 * Delete pick the phone or the desktop variant on each call; the variants build different paths,
 * then share readText, writeText and removeFile. An empty path means no data folder, and these
 * helpers turn it away before touching the disk. Keep and PutBack bypass them to carry raw bytes.
 */
#include "todo/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/platform.h"
#include "platform/text_file.h"
#include "toolkit/log.h"

using toolkit::Log;

namespace todo {
namespace {

// Every note ends with one line end; the phone's and the Linux desktop's is a line feed.
constexpr char16_t kLineEnd = u'\n';

bool writeText(const QString &path, const QString &text, bool createFolder) {
    if (path.isEmpty()) {
        Log::error(QStringLiteral("Cannot write a note: no data folder is set"));
        return false;
    }
    // The folder is taken from the full path, so a name with a subfolder gets that one too. mkpath
    // also succeeds when the folder already exists.
    const QString folder = QFileInfo(path).absolutePath();
    if (createFolder && !QDir().mkpath(folder)) {
        Log::error(QStringLiteral("Cannot write %1: the folder %2 cannot be created").arg(path, folder));
        return false;
    }
    QString error;
    // The line feed is added whatever text ends with: "a" followed by a line feed is stored with
    // two.
    if (!platform::TextFile::write(path, text + kLineEnd, &error)) {
        Log::error(QStringLiteral("Cannot write %1: %2").arg(path, error));
        return false;
    }
    Log::info(path);
    return true;
}

bool removeFile(const QString &path) {
    if (path.isEmpty()) {
        Log::error(QStringLiteral("Cannot delete a note: no data folder is set"));
        return false;
    }
    Log::info(QStringLiteral("delete file ") + path);
    if (!platform::TextFile::remove(path)) {
        Log::error(QStringLiteral("Cannot delete %1").arg(path));
        return false;
    }
    return true;
}

QString readText(const QString &path) {
    if (path.isEmpty())
        return FileIo::SetDefaultText();
    // A missing file and an empty one look the same to the caller; Keep tells them apart.
    return platform::TextFile::read(path).value_or(FileIo::SetDefaultText());
}

} // namespace

QString FileIo::Load(const QString &filename) {
    return isRunningOnAndroid() ? loadAndroid(filename) : loadWin(filename);
}

bool FileIo::Write(const QString &filename, const QString &text) {
    return isRunningOnAndroid() ? writeAndroid(filename, text) : writeWin(filename, text);
}

bool FileIo::Delete(const QString &filename) {
    return isRunningOnAndroid() ? deleteAndroid(filename) : deleteWin(filename);
}

QString FileIo::loadAndroid(const QString &filename) {
    const QString path = getFileName(filename);
    const QString text = readText(path);
    Log::info(QStringLiteral("Load!! ") + path);
    return text;
}

bool FileIo::writeAndroid(const QString &filename, const QString &text) {
    return writeText(getFileName(filename), text, true);
}

bool FileIo::deleteAndroid(const QString &filename) {
    return removeFile(getFileName(filename));
}

QString FileIo::loadWin(const QString &filename) {
    return readText(desktopPath(filename));
}

bool FileIo::writeWin(const QString &filename, const QString &text) {
    // The AppData folder is made on the first write: a fresh install has none, and without it no
    // note could ever be saved on the desktop.
    return writeText(desktopPath(filename), text, true);
}

bool FileIo::deleteWin(const QString &filename) {
    return removeFile(desktopPath(filename));
}

bool FileIo::isRunningOnAndroid() {
    auto *p = platform::Platform::instance();
    // Without a platform object the answer is desktop, where desktopPath gives "" and the
    // operation is refused.
    return p && p->isPhone();
}

QString FileIo::getFileName(const QString &baseName) {
    auto *p = platform::Platform::instance();
    // A bare name would resolve against the current directory, so path and the desktop variants
    // call desktopPath instead.
    if (!p || !p->isPhone())
        return baseName;
    return p->folders().persistentDataPath + QLatin1Char('/') + baseName;
}

QString FileIo::path(const QString &filename) {
    return isRunningOnAndroid() ? getFileName(filename) : desktopPath(filename);
}

std::optional<QByteArray> FileIo::Keep(const QString &filename) {
    QFile file(path(filename));
    if (path(filename).isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An existing empty file gives an empty array, not nullopt, so it can be put back as an empty
    // file.
    return file.readAll();
}

bool FileIo::PutBack(const QString &filename, const QByteArray &bytes) {
    const QString p = path(filename);
    QString error;
    // The bytes go out unchanged, without the line feed Write adds. Only writeBytes is given
    // error, so the log shows no reason when an earlier check fails.
    if (p.isEmpty() || !QDir().mkpath(QFileInfo(p).absolutePath()) ||
        !platform::TextFile::writeBytes(p, bytes, &error)) {
        Log::error(QStringLiteral("Cannot write %1 back: %2").arg(p, error));
        return false;
    }
    return true;
}

QString FileIo::SetDefaultText() {
    return QString();
}

QString FileIo::desktopPath(const QString &filename) {
    auto *p = platform::Platform::instance();
    // Joined to an empty data folder, the name would become "/AppData/" + filename, a path at the
    // root of the file system.
    if (!p || p->folders().dataPath.isEmpty())
        return QString();
    return p->folders().dataPath + QStringLiteral("/AppData/") + filename;
}

} // namespace todo
