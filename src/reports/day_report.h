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
struct DayReport {
    QDate day;
    std::vector<TodoLine> todos;
    std::vector<WorkLine> done;
    std::vector<WorkLine> open;

    static DayReport build(const QDate &day, const todo::TodoList &todos,
                           const std::vector<workitems::ItemList> &items);
    // From the stored to-dos and the work items file ("Data.txt" in the data folder), read only.
    static DayReport load(const QDate &day);
};

// The work items of the list screen's file, read only; an unreadable file logs a warning and
// gives what could be read before the fault.
std::vector<workitems::ItemList> readWorkItems();
WorkLine workLine(const workitems::ItemList &item);

} // namespace reports
