#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QStringView>

#include "workitems/item_list.h"

namespace workitems {

enum class ReadResult {
    Ok,      // the whole file was read
    Missing, // no file at that path; nothing was added
    Failed,  // unreadable or not in the line format; what came before the failing line was added
};

// Why a read failed: the 1-based number of the line at fault (0 when the file could not be opened)
// and a sentence saying what was wrong there. tooLarge marks a file refused for its size or its item
// count, which is left unread.
struct ReadError {
    int line = 0;
    QString message;
    bool tooLarge = false;
    QString text() const;
};

// The largest list file a screen opens: beyond either limit the file is refused, not read, so that
// the window never stalls on it (a read takes about 0.3 us an item).
constexpr qint64 kMaxListFileBytes = 100LL * 1024 * 1024;
constexpr int kMaxListItems = 1'000'000;

// Reads and writes one list of work items with its tag and work-type lists in the items file's line
// format: the item count N, five lines per item (name, priority as a decimal integer, work type,
// tag, "True"/"False"), the tag count and the tags, the work-type count and the work types. UTF-8
// without a byte-order mark, each line ended by the platform's line terminator; reading accepts a
// byte-order mark and LF, CR LF or CR. Holds no state.
class DataManager {
public:
    // Replaces the file atomically with the lists (names with line breaks are written as one line).
    // False when it could not be written: the reason is logged and put in error, the old file stays.
    bool SerializeData(const QString &filePath, const std::vector<ItemList> &listOfItems,
                       const QStringList &listOfSM, const QStringList &TagListToFill,
                       QString *error = nullptr) const;
    // Appends what the file holds to the three lists; they are not emptied first. With error null a
    // missing file logs "Cannot find file." and a failure logs its line; with error given the
    // caller does the reporting.
    ReadResult DeserializeData(const QString &filePath, std::vector<ItemList> &itemListToFill,
                               QStringList &SMListToFill, QStringList &TagListToFill,
                               ReadError *error = nullptr) const;
    // The second list uses the same record and format.
    bool SerializeDatavestrol(const QString &filePath, const std::vector<ItemList> &listOfItems,
                              const QStringList &listOfSM, const QStringList &TagListToFill,
                              QString *error = nullptr) const {
        return SerializeData(filePath, listOfItems, listOfSM, TagListToFill, error);
    }
    ReadResult DeserializeDatavestrol(const QString &filePath, std::vector<ItemList> &itemListToFill,
                                      QStringList &SMListToFill, QStringList &TagListToFill,
                                      ReadError *error = nullptr) const {
        return DeserializeData(filePath, itemListToFill, SMListToFill, TagListToFill, error);
    }
    // Deletes the file and its ".meta" side file; a missing file is no error.
    void ResetDataFile(const QString &fileName) const;

    // The file's text, and its parsing (Ok or Failed), without touching the disk.
    static QString Format(const std::vector<ItemList> &items, const QStringList &workTypes,
                          const QStringList &tags);
    static ReadResult Parse(QStringView text, std::vector<ItemList> &items, QStringList &workTypes,
                            QStringList &tags, ReadError *error = nullptr);
    // The same from the file's bytes (a byte-order mark is dropped). validUtf8, when given, tells
    // whether the bytes were valid UTF-8; bytes that are not read as replacement characters.
    static ReadResult ParseBytes(QByteArrayView bytes, std::vector<ItemList> &items, QStringList &workTypes,
                                 QStringList &tags, ReadError *error = nullptr, bool *validUtf8 = nullptr);
    // The file's bytes, refused (tooLarge) beyond kMaxListFileBytes. False with error set when the
    // file cannot be read or is refused.
    static bool ReadBytes(const QString &filePath, QByteArray &bytes, ReadError &error);

    // Moves a file aside, to its name followed by marker (".unreadable-" by default) and the local
    // time (yyyyMMdd-HHmmss, with "-2", "-3"... when taken). The new path, or "" with error set.
    static QString MoveAside(const QString &filePath, QString *error = nullptr,
                             const QString &marker = QStringLiteral(".unreadable-"));

    // "\n" on the phone and Linux, "\r\n" on Windows.
    static QString lineTerminator();
};

// One list file as a list screen keeps it. A read that failed is remembered, so that the next save
// first moves the unreadable file aside instead of overwriting what could not be read; so is a file
// that was not valid UTF-8, whose original bytes a save would otherwise replace.
class ListFile {
public:
    // What identifies the file on disk between two looks at it, without reading it.
    struct Stamp {
        bool exists = false;
        qint64 size = 0;
        qint64 modifiedNs = 0; // last change of the content, ns since the Unix epoch
        qint64 changedNs = 0;  // last change of the inode (rename, permissions), ns since the epoch
        bool operator==(const Stamp &) const = default;
    };

    QString path;
    bool readFailed = false;
    bool notUtf8 = false;     // the last read met bytes that are not UTF-8
    ReadError lastError;      // of the last failed read
    QString keptAs;           // where the last write moved the old file, "" when it did not
    bool keptNotUtf8 = false; // keptAs holds a file that was not UTF-8 (else an unreadable one)

    explicit ListFile(QString filePath = {}) : path(std::move(filePath)) {}

    ReadResult read(const DataManager &data, std::vector<ItemList> &items, QStringList &workTypes,
                    QStringList &tags);
    // True when the file is as the last read found it: its stamp is the same, or it was touched but
    // holds the same bytes. Reads nothing while the stamp is the same.
    bool unchangedSinceRead();
    // False when the file was not written (write error, or the unreadable file could not be moved
    // aside and is left as it was); the reason is logged.
    bool write(const DataManager &data, const std::vector<ItemList> &items, const QStringList &workTypes,
               const QStringList &tags);
    QString fileName() const;

    static Stamp stampOf(const QString &path);

private:
    Stamp m_stamp;       // of the file at the last read
    size_t m_digest = 0; // hash of its bytes then
};

} // namespace workitems
