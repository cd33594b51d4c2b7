/*
 * Gathers one day's to-dos and work items into a report, and remembers the item lists day by day
 * in the preference store. The loading step builds the report from the stored to-dos and, for
 * today or a later day, from the items file; it then keeps, trims or replaces the item lists
 * depending on where the day lies relative to today. The text written for today is what a past day
 * is later read back from, so the writer and the reader of that text have to change together.
 */
#include "reports/day_report.h"

#include <algorithm>

#include <QDir>

#include <nlohmann/json.hpp>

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
    // Joining only the parts that are set avoids a stray separator: "Tunnel" with no tag gives
    // "Tunnel", and with the tag "Surveyor" it gives "Tunnel · Surveyor".
    return {item.productName, parts.join(QStringLiteral(" · "))};
}

DayReport DayReport::build(const QDate &day, const todo::TodoList &todos,
                           const std::vector<workitems::ItemList> &items) {
    DayReport report;
    report.day = day;
    for (const auto &t : todos)
        if (!t.IsMemo && t.todo_time.date() == day)
            report.todos.push_back({t.id, t.todo_time, t.Title()});
    // The stable sort leaves to-dos due at the same moment in the order of the stored list.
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
    // A failure is only logged; whatever was put into items before it is still returned.
    if (workitems::DataManager().DeserializeData(path, items, workTypes, tags, &error) ==
        workitems::ReadResult::Failed)
        toolkit::Log::warning(
            QStringLiteral("Work items file %1 could not be read whole: %2").arg(path, error.text()));
    return items;
}

QString DayReport::itemsKey(const QDate &day) {
    // The ISO form does not depend on the locale, so a day's key stays the same when the language
    // changes.
    return QString::fromLatin1(kItemsKeyPrefix) + day.toString(Qt::ISODate);
}

QString DayReport::itemsText(const std::vector<WorkLine> &done, const std::vector<WorkLine> &open) {
    auto list = [](const std::vector<WorkLine> &lines) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        // Equal lists give equal text, which load relies on when it compares before writing.
        for (const auto &l : lines)
            out.push_back({{"name", l.name.toStdString()}, {"caption", l.caption.toStdString()}});
        return out;
    };
    const nlohmann::ordered_json all{{"done", list(done)}, {"open", list(open)}};
    return QString::fromStdString(all.dump());
}

bool DayReport::readItems(const QString &text, std::vector<WorkLine> &done, std::vector<WorkLine> &open) {
    // With exceptions switched off, malformed text gives a discarded value, which the object check
    // below turns away.
    const auto json = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (!json.is_object())
        return false;
    auto list = [&json](const char *name, std::vector<WorkLine> &out) {
        const auto it = json.find(name);
        if (it == json.end() || !it->is_array())
            return false;
        for (const auto &l : *it) {
            // A missing name reads as null here and rejects the whole text, while a missing
            // caption is accepted as empty.
            if (!l.is_object() || !l.value("name", nlohmann::json()).is_string())
                return false;
            out.push_back({QString::fromStdString(l.value("name", std::string())),
                           QString::fromStdString(l.value("caption", std::string()))});
        }
        return true;
    };
    // Both lists are read into locals first, so a fault in either leaves the caller's lists as
    // they were.
    std::vector<WorkLine> d, o;
    if (!list("done", d) || !list("open", o))
        return false;
    done = std::move(d);
    open = std::move(o);
    return true;
}

DayReport DayReport::load(const QDate &day, const QDate &today) {
    const bool later = day > today;
    // A past day starts with empty lists, because the file only tells how the items stand now.
    DayReport report = build(day, todo::TodoData::LoadAll(),
                             day >= today ? readWorkItems() : std::vector<workitems::ItemList>());
    auto *p = platform::Platform::instance();
    if (!p)
        return report;
    const QString key = itemsKey(day);
    if (day == today) {
        const QString text = itemsText(report.done, report.open);
        // The store is written only when the lists differ from what it already holds for today.
        if (text != p->prefs().getString(key) && !p->prefs().setString(key, text))
            toolkit::Log::warning(QStringLiteral("Quick report: the work items of %1 could not be kept")
                                      .arg(day.toString(Qt::ISODate)));
    } else if (later) {
        report.done.clear(); // nothing is done yet on a later day
    } else if (!p->prefs().hasKey(key)) {
        report.itemsRecorded = false;
    } else if (!readItems(p->prefs().getString(key), report.done, report.open)) {
        toolkit::Log::warning(QStringLiteral("Quick report: the kept work items of %1 cannot be read")
                                  .arg(day.toString(Qt::ISODate)));
        report.itemsRecorded = false;
    }
    return report;
}

} // namespace reports
