#pragma once

#include <functional>

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// What a gallery save reports back: whether the file was written, where (or where it was meant to
// go), and on failure the reason.
struct GallerySaveResult {
    bool success = false;
    QString path;
    QString error;
};

// The picture gallery: albums of saved pictures. A save never replaces a picture already there.
class Gallery {
public:
    using Done = std::function<void(const GallerySaveResult &)>;
    // The permission answers of a save call.
    static constexpr const char *kGranted = "Granted";
    static constexpr const char *kDenied = "Denied";

    virtual ~Gallery() = default;

    // Writes bytes into the album as fileName + extension (extension with its dot, or empty). When
    // that name is taken, " (2)", " (3)" ... go between the name and the extension. done is called
    // with the outcome (before this returns, here); the return value is the permission answer.
    virtual QString saveFile(const QByteArray &bytes, const QString &album, const QString &fileName,
                             const QString &extension, const Done &done) = 0;
    // The image PNG-encoded, as saveFile.
    QString saveImageToGallery(const QImage &image, const QString &album, const QString &fileName,
                               const QString &extension, const Done &done);
};

// The desktop gallery: one folder per album under the user's pictures folder (XDG_PICTURES_DIR, as
// the desktop's user-dirs.dirs names it). A picture is written whole to a hidden temporary file in
// the album, every write and the flush checked, and only then given its name, so that a full disk
// or a kill never leaves an empty or short picture under a report's name, and nothing is
// overwritten.
class FolderGallery : public Gallery {
public:
    // root empty: the user's pictures folder, looked up at each save.
    explicit FolderGallery(QString root = {});

    QString saveFile(const QByteArray &bytes, const QString &album, const QString &fileName,
                     const QString &extension, const Done &done) override;

    QString root() const;
    QString albumFolder(const QString &album) const;

    // Gives the finished file at tempPath a name in its folder that no file takes yet, without
    // ever replacing one: "name.ext", else "name (2).ext", "name (3).ext" ... (an atomic rename
    // that refuses to replace, or a hard link and an unlink where the file system has no such
    // rename). Returns the new path, or "" with error set (tempPath is then left as it was).
    static QString publishUnique(const QString &tempPath, const QString &fileName, const QString &extension,
                                 QString *error = nullptr);
    // The hidden name a save writes first, in the album (what a kill leaves behind, and what the
    // next save removes once it is a minute old).
    static constexpr const char *kTemporaryPattern = ".vextorn-save-XXXXXX";

private:
    QString m_root;
};

} // namespace platform
