#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "workitems/item_list.h"
#include "workitems/read_result.h"

namespace workitems {

class DataManager;

// One list file as a list screen keeps it. A read that failed is remembered, so that the next save
// first moves the unreadable file aside instead of overwriting what could not be read; so is a file
// that was not valid UTF-8, whose original bytes a save would otherwise replace.
//
// A file is read at once (read) or a share at a time (beginRead, then continueRead until it says
// done), so that a long file does not hold up a frame.
class ListFile {
public:
    // What identifies the file on disk between two looks at it, without reading it.
    struct Stamp {
        bool exists = false;
        qint64 size = 0;       // bytes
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

    explicit ListFile(QString filePath = {});
    ~ListFile();
    ListFile(ListFile &&) noexcept;
    ListFile &operator=(ListFile &&) noexcept;

    // Appends what the file holds to the three lists (see DataManager::DeserializeData); reports
    // nothing itself.
    ReadResult read(const DataManager &data, std::vector<ItemList> &items, QStringList &workTypes,
                    QStringList &tags);
    // The same in shares: the lists must outlive the read. continueRead reads about budget bytes
    // and true when the read is over; result() is then its outcome.
    void beginRead(std::vector<ItemList> &items, QStringList &workTypes, QStringList &tags);
    bool continueRead(qint64 budget);
    ReadResult result() const { return m_result; }
    // Drops a read begun and not over; what it added to the lists stays, the file's flags are those
    // of the read before.
    void cancelRead();
    bool reading() const { return m_reading != nullptr; }

    // True when the file is as the last read found it: its stamp is the same, or it was touched but
    // holds the same bytes. Reads nothing while the stamp is the same.
    bool unchangedSinceRead();
    // False when the file was not written (write error, or the unreadable file could not be moved
    // aside and is left as it was); the reason is logged.
    bool write(const DataManager &data, const std::vector<ItemList> &items, const QStringList &workTypes,
               const QStringList &tags);
    QString fileName() const;

    static Stamp stampOf(const QString &path);
    // A digest of the file's bytes, read in shares; empty when it cannot be read.
    static QByteArray digestOf(const QString &path);

private:
    struct Reading;
    void endRead(ReadResult result, const ReadError &error, bool validUtf8);

    std::unique_ptr<Reading> m_reading;
    ReadResult m_result = ReadResult::Missing;
    Stamp m_stamp;       // of the file at the last read
    QByteArray m_digest; // of its bytes then
};

} // namespace workitems
