#include "platform/text_file.h"

#include <QFile>
#include <QSaveFile>

namespace platform {

std::optional<QString> TextFile::read(const QString &path, QString *error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

bool TextFile::writeBytes(const QString &path, const QByteArray &bytes, QString *error) {
    QSaveFile file(path);
    // QSaveFile buffers: a short payload fails only when it is flushed (a full disk, a size limit),
    // and commit() would still rename the short temporary file over the old one. So every step is
    // checked before the rename, and any failure drops the temporary file.
    const auto fail = [&] {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError)
        return fail();
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool TextFile::write(const QString &path, const QString &text, QString *error) {
    return writeBytes(path, text.toUtf8(), error);
}

bool TextFile::remove(const QString &path) {
    return !QFile::exists(path) || QFile::remove(path);
}

} // namespace platform
