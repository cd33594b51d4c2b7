#include "reports/day_report.h"

#include <algorithm>

#include <QDir>

#include "platform/platform.h"
#include "toolkit/log.h"
#include "workitems/data_manager.h"

namespace reports {

WorkLine workLine(const workitems::ItemList &item) {
    QStringList parts;
    if (!item.supermarket.isEmpty())
        parts << item.supermarket;
    if (!item.tag.isEmpty())
        parts << item.tag;
    return {item.productName, parts.join(QStringLiteral(" · "))};
}

DayReport DayReport::build(const QDate &day, const todo::TodoList &todos,
                           const std::vector<workitems::ItemList> &items) {
    DayReport report;
    report.day = day;
    for (const auto &t : todos)
        if (!t.IsMemo && t.todo_time.date() == day)
            report.todos.push_back({t.id, t.todo_time, t.Title()});
    std::stable_sort(report.todos.begin(), report.todos.end(),
                     [](const TodoLine &a, const TodoLine &b) { return a.time < b.time; });
    for (const auto &item : items)
        (item.bought ? report.done : report.open).push_back(workLine(item));
    return report;
}

std::vector<workitems::ItemList> readWorkItems() {
    std::vector<workitems::ItemList> items;
    auto *p = platform::Platform::instance();
    if (!p)
        return items;
    const QString path = QDir(p->folders().persistentDataPath).filePath(QStringLiteral("Data.txt"));
    QStringList workTypes, tags;
    workitems::ReadError error;
    if (workitems::DataManager().DeserializeData(path, items, workTypes, tags, &error) ==
        workitems::ReadResult::Failed)
        toolkit::Log::warning(
            QStringLiteral("Work items file %1 could not be read whole: %2").arg(path, error.text()));
    return items;
}

DayReport DayReport::load(const QDate &day) {
    return build(day, todo::TodoData::LoadAll(), readWorkItems());
}

} // namespace reports
