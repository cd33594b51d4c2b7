#include "platform/folders.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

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
        data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/vextorn");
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
    QDir().mkpath(persistentDataPath);
    QDir().mkpath(temporaryCachePath);
    QDir().mkpath(dataPath);
}

} // namespace platform
