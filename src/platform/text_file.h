#pragma once

#include <optional>

#include <QString>

namespace platform {

// UTF-8 text files. Reading accepts a byte-order mark; writing replaces the file atomically
// (a temporary file beside it, flushed and renamed), so a failed write leaves the old file whole.
class TextFile {
public:
    // Nothing when the file is missing or unreadable; error (if given) says why.
    static std::optional<QString> read(const QString &path, QString *error = nullptr);
    // False with error set when the file could not be written; the old content is then unchanged.
    static bool write(const QString &path, const QString &text, QString *error = nullptr);
    static bool writeBytes(const QString &path, const QByteArray &bytes, QString *error = nullptr);
    // True when the file is gone afterwards (also when it never existed).
    static bool remove(const QString &path);
};

} // namespace platform
