#pragma once

#include <vector>

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include "reports/day_report.h"
#include "todo/todo_data.h"
#include "tracking/day_element.h"
#include "workitems/item_list.h"

namespace reports {

// How the to-dos, the work items and the sleep log stand at one moment.
struct ProgressSummary {
    struct Count {
        QString name; // a work type or a tag; "" for items without one
        int done = 0;
        int open = 0;
    };
    struct Night {
        QDate date;       // the morning the night ends on
        double hours = 0; // summed sleep, hours
        int sleeps = 0;   // separate sleeps that night
    };
    static constexpr int kNights = 14;

    int itemsDone = 0;
    int itemsOpen = 0;
    std::vector<Count> byWorkType; // in order of first appearance in the file
    std::vector<Count> byTag;
    std::vector<TodoLine> overdue;     // not memos, due before now; most recent first
    std::vector<TodoLine> dueThisWeek; // not memos, due from now to the end of the locale's week
    std::vector<Night> nights;         // the last kNights mornings up to today, oldest first

    // days: the sleep log's days, any order.
    static ProgressSummary build(const QDateTime &now, const todo::TodoList &todos,
                                 const std::vector<workitems::ItemList> &items,
                                 const std::vector<tracking::DayElement> &days,
                                 const QLocale &locale = QLocale());
    static ProgressSummary load(const QDateTime &now);

    // The first moment after now's week: midnight starting the locale's first day of the week.
    static QDateTime endOfWeek(const QDateTime &now, const QLocale &locale);
    // The longest night's hours (the chart's scale), at least 1.
    double maxNightHours() const;
};

} // namespace reports
