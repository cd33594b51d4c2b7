#include "platform/folders.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "toolkit/log.h"

namespace platform {

namespace {
// The process's file-creation mask as the user set it, before restrictNewFilesToOwner().
mode_t userMask() {
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return mask;
}
} // namespace

void Folders::restrictNewFilesToOwner() {
    userMask(); // kept first
    ::umask(S_IRWXG | S_IRWXO);
}

QFileDevice::Permissions Folders::sharedFileMode() {
    return sharedMode(false);
}

QFileDevice::Permissions Folders::sharedFolderMode() {
    return sharedMode(true);
}

QFileDevice::Permissions Folders::sharedMode(bool folder) {
    const mode_t mode = (folder ? 0777 : 0666) & ~userMask();
    QFileDevice::Permissions p;
    const std::pair<mode_t, QFileDevice::Permission> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner}, {S_IWUSR, QFileDevice::WriteOwner},
        {S_IRGRP, QFileDevice::ReadGroup}, {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther}, {S_IWOTH, QFileDevice::WriteOther},
        {S_IXUSR, QFileDevice::ExeOwner},  {S_IXGRP, QFileDevice::ExeGroup},
        {S_IXOTH, QFileDevice::ExeOther}};
    for (const auto &[bit, permission] : bits)
        if (mode & bit)
            p |= permission;
    return p;
}

Folders Folders::under(const QString &root) {
    Folders f;
    f.persistentDataPath = root + QStringLiteral("/data");
    f.temporaryCachePath = root + QStringLiteral("/cache");
    f.dataPath = root + QStringLiteral("/app");
    return f;
}

Folders Folders::resolve(const QString &dataDirOption) {
    QString data = dataDirOption;
    if (data.isEmpty())
        data = qEnvironmentVariable("VEXTORN_DATA_DIR");
    if (data.isEmpty())
        data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               QStringLiteral("/vextorn");
    Folders f;
    f.persistentDataPath = QDir::cleanPath(QDir(data).absolutePath());
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    f.temporaryCachePath = dataDirOption.isEmpty() && qEnvironmentVariableIsEmpty("VEXTORN_DATA_DIR")
                               ? cache + QStringLiteral("/vextorn")
                               : f.persistentDataPath + QStringLiteral("/cache");
    f.dataPath = f.persistentDataPath + QStringLiteral("/app");
    return f;
}

void Folders::create() const {
    // A data folder made here is its owner's alone: it keeps personal notes and, without a
    // keyring, the weather keys.
    if (!QFileInfo::exists(persistentDataPath) && QDir().mkpath(persistentDataPath))
        QFile::setPermissions(persistentDataPath,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(temporaryCachePath);
    QDir().mkpath(dataPath);
}

QString Folders::writeProblem(const QString &folder) {
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return QStringLiteral("it is not a folder");
    if (!info.exists() && !QDir().mkpath(folder))
        return QStringLiteral("it cannot be created");
    QFile probe(folder + QStringLiteral("/.write-check-%1").arg(QCoreApplication::applicationPid()));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return probe.errorString();
    // One block, written through: a full disk may still accept an empty file. (File systems reserve
    // the space of a buffered write when it is made, so no sync is needed to hear of a full disk,
    // and start-up does not wait for one.)
    const QByteArray block(4096, '\0');
    QString problem;
    if (probe.write(block) != block.size() || !probe.flush())
        problem = probe.errorString();
    probe.close();
    probe.remove();
    return problem;
}

int Folders::removeStaleTemporaries(int minAgeSecs) const {
    // A save's temporary file is its target's name, a dot and six letters or digits; only targets
    // of the kinds the app saves this way are considered, so that no other file is touched.
    // The write check's probe is removed the same way when a kill kept it.
    static const QRegularExpression leftover(
        QStringLiteral(R"(^(.+\.(txt|json|png|csv)\.[A-Za-z0-9]{6}|\.write-check-[0-9]+)$)"));
    const QDateTime cutoff = QDateTime::currentDateTimeUtc().addSecs(-minAgeSecs);
    int removed = 0;
    QStringList seen;
    for (const QString &path :
         {persistentDataPath, dataPath, dataPath + QStringLiteral("/AppData"), temporaryCachePath}) {
        const QString folder = QDir::cleanPath(path);
        if (folder.isEmpty() || seen.contains(folder))
            continue;
        seen << folder;
        const QFileInfoList files =
            QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo &file : files) {
            if (!leftover.match(file.fileName()).hasMatch() || file.lastModified().toUTC() > cutoff)
                continue;
            if (QFile::remove(file.absoluteFilePath())) {
                ++removed;
                toolkit::Log::info(QStringLiteral("Removed %1, left by a save that was interrupted")
                                       .arg(file.absoluteFilePath()));
            } else {
                toolkit::Log::warning(QStringLiteral("Cannot remove %1, left by a save that was interrupted")
                                          .arg(file.absoluteFilePath()));
            }
        }
    }
    return removed;
}

} // namespace platform
