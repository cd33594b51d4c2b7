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
// and a sentence saying what was wrong there.
struct ReadError {
    int line = 0;
    QString message;
    QString text() const;
};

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

    // Moves an unreadable file aside, to its name followed by ".unreadable-" and the local time
    // (yyyyMMdd-HHmmss, with "-2", "-3"... when taken). The new path, or "" with error set.
    static QString MoveAside(const QString &filePath, QString *error = nullptr);

    // "\n" on the phone and Linux, "\r\n" on Windows.
    static QString lineTerminator();
};

// One list file as a list screen keeps it. A read that failed is remembered, so that the next save
// first moves the unreadable file aside instead of overwriting what could not be read.
class ListFile {
public:
    QString path;
    bool readFailed = false;
    ReadError lastError; // of the last failed read
    QString keptAs;      // where the last write moved an unreadable file, "" when it did not

    explicit ListFile(QString filePath = {}) : path(std::move(filePath)) {}

    ReadResult read(const DataManager &data, std::vector<ItemList> &items, QStringList &workTypes,
                    QStringList &tags);
    // False when the file was not written (write error, or the unreadable file could not be moved
    // aside and is left as it was); the reason is logged.
    bool write(const DataManager &data, const std::vector<ItemList> &items, const QStringList &workTypes,
               const QStringList &tags);
    QString fileName() const;
};

} // namespace workitems
