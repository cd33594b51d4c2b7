#pragma once

#include <QString>

namespace platform {

// The folders the app writes to. persistentDataPath keeps data between runs (--data-dir,
// VEXTORN_DATA_DIR, else the XDG data folder); temporaryCachePath may be emptied by the OS;
// dataPath is the application's own data folder of the desktop forms (inside the persistent
// folder here, so that a desktop install never writes next to its binaries).
struct Folders {
    QString persistentDataPath;
    QString temporaryCachePath;
    QString dataPath;

    // From the command-line value (may be empty), the environment and the XDG folders.
    static Folders resolve(const QString &dataDirOption);
    // All three under one root (tests).
    static Folders under(const QString &root);
    void create() const;
};

} // namespace platform
