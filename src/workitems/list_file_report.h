#pragma once

#include <initializer_list>
#include <vector>

#include <QString>
#include <QStringList>

#include "workitems/data_manager.h"
#include "workitems/item_list.h"

namespace workitems {

// What a list screen says about its list files, which it reads and writes together (the work item
// list screen keeps two, the second list's screen one). A read failure that repeats frame after
// frame is logged once, and a file moved aside at a save is named after the status until the next
// save.
class ListFileReport {
public:
    struct Read {
        ListFile *file;
        ReadResult result;
    };
    struct Write {
        ListFile *file;
        const std::vector<ItemList> *items;
    };

    // Logs "Cannot find file." for each missing file and the failing line of each unreadable one,
    // unless the same files failed in the same way at the last call. The names of the unreadable
    // files, empty when every file was read.
    QStringList reportReads(const std::vector<Read> &reads);

    // Writes each file with its items and the same work-type and tag lists. The names of the files
    // that were not written, empty when all were.
    QStringList writeAll(const DataManager &data, std::initializer_list<Write> writes,
                         const QStringList &workTypes, const QStringList &tags);

    // text, followed by "; unreadable X kept as Y" for the files the last writeAll moved aside.
    QString withNotice(const QString &text) const;

private:
    QString m_lastFailure; // the failure lines of the last reads, "" when they all succeeded
    QString m_notice;      // names the files the last save moved aside, "" when none
};

} // namespace workitems
