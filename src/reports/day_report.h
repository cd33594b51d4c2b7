#pragma once

#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>

#include "todo/todo_data.h"
#include "workitems/item_list.h"

namespace reports {

// A to-do as a report lists it.
struct TodoLine {
    int id = 0;
    QDateTime time;
    QString title;
};

// A work item as a report lists it: its name, and work type and tag as one caption.
struct WorkLine {
    QString name;
    QString caption; // "Tunnel · Surveyor"; the parts that are set
};

// The quick report of one day: the day's to-dos (memos left out) by time, and the work items that
// are done and those still open, in the order of the items file.
// The items file keeps no dates, so the work items of a day are those the file held that day: the
// report of today reads the file and keeps its lists in the preference store
// ("QuickReport_Items_" + yyyy-MM-dd); an earlier day shows what was kept for it (nothing when
// the report was not opened that day: itemsRecorded false), a later day the items still open.
struct DayReport {
    static constexpr const char *kItemsKeyPrefix = "QuickReport_Items_";

    QDate day;
    std::vector<TodoLine> todos;
    std::vector<WorkLine> done;
    std::vector<WorkLine> open;
    bool itemsRecorded = true;

    static DayReport build(const QDate &day, const todo::TodoList &todos,
                           const std::vector<workitems::ItemList> &items);
    // From the stored to-dos and the work items of that day (see above); today's lists are kept.
    static DayReport load(const QDate &day, const QDate &today);

    static QString itemsKey(const QDate &day);
    // The work item lists as kept in the store, and back; false for a text of another form.
    static QString itemsText(const std::vector<WorkLine> &done, const std::vector<WorkLine> &open);
    static bool readItems(const QString &text, std::vector<WorkLine> &done, std::vector<WorkLine> &open);
};

// The work items of the list screen's file, read only; an unreadable file logs a warning and
// gives what could be read before the fault.
std::vector<workitems::ItemList> readWorkItems();
WorkLine workLine(const workitems::ItemList &item);

} // namespace reports
