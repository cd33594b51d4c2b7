#pragma once

#include <QFileDevice>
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

    // Why files cannot be written in folder, or "" when they can: it is not a folder, it cannot be
    // made, it is read-only, full, or not ours. Found by writing a small probe file there (and
    // removing it), since permission bits say nothing of a full disk or a read-only mount.
    static QString writeProblem(const QString &folder);

    // Removes the temporary files that an interrupted atomic save leaves beside its target
    // ("Data.txt.Ab3xYz", "TodoText_4.txt.q81Lmn") in the app's folders, when they are at least
    // minAgeSecs old (a save in progress is younger). Returns how many were removed.
    int removeStaleTemporaries(int minAgeSecs = 60) const;

    // From now on every file and folder this process makes is its owner's alone (0600 / 0700),
    // from the first moment, whatever makes it (SQLite, QSaveFile, mkdir): they hold notes and,
    // without a keyring, the weather keys. Called first thing by each program.
    static void restrictNewFilesToOwner();
    // The mode for a file the user means to open or share elsewhere (a saved report): what the
    // user's own file-creation mask gives.
    static QFileDevice::Permissions sharedFileMode();
    static QFileDevice::Permissions sharedFolderMode(); // the same for a folder of such files

private:
    static QFileDevice::Permissions sharedMode(bool folder);
};

} // namespace platform
