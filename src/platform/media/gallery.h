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
// the desktop's user-dirs.dirs names it), files replaced atomically and never overwritten.
class FolderGallery : public Gallery {
public:
    // root empty: the user's pictures folder, looked up at each save.
    explicit FolderGallery(QString root = {});

    QString saveFile(const QByteArray &bytes, const QString &album, const QString &fileName,
                     const QString &extension, const Done &done) override;

    QString root() const;
    QString albumFolder(const QString &album) const;

    // Reserves and returns a path in folder for fileName + extension that no file takes yet:
    // "name.ext", else "name (2).ext", "name (3).ext" ... The reservation is an empty file, made
    // so that two saves at once cannot pick the same name. "" with error set when none can be made.
    static QString reserveUniquePath(const QString &folder, const QString &fileName, const QString &extension,
                                     QString *error = nullptr);

private:
    QString m_root;
};

} // namespace platform
