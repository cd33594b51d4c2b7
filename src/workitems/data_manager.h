#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QStringView>

#include "workitems/item_list.h"
#include "workitems/list_file.h"
#include "workitems/read_result.h"

namespace workitems {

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

} // namespace workitems
