#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace todo {

// Named UTF-8 text files in the app's data folder: on the phone the persistent data folder
// (folder + "/" + name), elsewhere the "AppData" folder inside the application's data folder
// (data folder + "/AppData/" + name). Stateless.
//
// Written content is the text followed by one line feed, with no byte-order mark; reading takes the
// whole content and accepts a byte-order mark. A missing or unreadable file reads as SetDefaultText().
class FileIo {
public:
    static QString Load(const QString &filename);
    // False (and an error line in the log) when the file could not be written; the old content is
    // then unchanged, since the file is replaced atomically.
    static bool Write(const QString &filename, const QString &text);
    // True when the file is gone afterwards, also when it never existed.
    static bool Delete(const QString &filename);
    // The file's bytes as they are, nothing when there is no readable file: undo of a delete puts
    // back exactly what was there (PutBack replaces the file atomically).
    static std::optional<QByteArray> Keep(const QString &filename);
    static bool PutBack(const QString &filename, const QByteArray &bytes);

    static QString loadAndroid(const QString &filename);
    static bool writeAndroid(const QString &filename, const QString &text);
    static bool deleteAndroid(const QString &filename);

    static QString loadWin(const QString &filename);
    static bool writeWin(const QString &filename, const QString &text);
    static bool deleteWin(const QString &filename);

    static bool isRunningOnAndroid();
    // On the phone the full path (persistent folder + "/" + baseName), elsewhere baseName unchanged.
    static QString getFileName(const QString &baseName);
    // The note text used when a file cannot be read: "".
    static QString SetDefaultText();

    // The full path the desktop forms use: data folder + "/AppData/" + filename ("" without a
    // platform, so nothing is ever written outside the data folder).
    static QString desktopPath(const QString &filename);
    // The full path of filename on this platform ("" without a data folder).
    static QString path(const QString &filename);
};

} // namespace todo
