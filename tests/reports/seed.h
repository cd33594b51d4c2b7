/*
 * Puts ready-made data into the app's stores through the app's own types, so the tests needn't
 * know the stored formats. Call these functions before loading the scene that shows the data;
 * storeWorkItems also needs a platform instance, whose data folder it writes to.
 */
#pragma once

#include <QDir>

#include "platform/platform.h"
#include "todo/todo_data.h"
#include "tracking/record.h"
#include "tracking/records_manager.h"
#include "workitems/data_manager.h"

namespace reports_test {

// Stored data as the other screens leave it: to-dos in the preference store, work items in
// "Data.txt", sleep records in the history.
inline void storeTodo(int id, const QDateTime &when, const QString &title, bool memo = false) {
    todo::TodoData t(id);
    t.IsMemo = memo;
    t.UpdateTodoTime(when);
    t.UpdateCreate();
    t.UpdateTitle(title);
}

// The work type goes into supermarket and the done flag into bought.
inline workitems::ItemList workItem(const char *name, const char *type, const char *tag, bool done) {
    workitems::ItemList i;
    i.productName = QString::fromUtf8(name);
    i.supermarket = QString::fromUtf8(type);
    i.tag = QString::fromUtf8(tag);
    i.bought = done;
    return i;
}

// The lists of work types and tags are fixed here, whatever the items hold. Check the result:
// false means the items weren't stored.
inline bool storeWorkItems(const std::vector<workitems::ItemList> &items) {
    const QString path = QDir(platform::Platform::instance()->folders().persistentDataPath)
                             .filePath(QStringLiteral("Data.txt"));
    return workitems::DataManager().SerializeData(
        path, items, {QStringLiteral("OpenTrench"), QStringLiteral("Tunnel")}, {QStringLiteral("Engineer")});
}

inline void storeSleep(const QDateTime &start, const QDateTime &end) {
    tracking::Record r(0, tracking::Record::toDateTimeMil(tracking::DateTime::fromQDateTime(start)),
                       tracking::Record::toDateTimeMil(tracking::DateTime::fromQDateTime(end)), {});
    tracking::RecordsManager::save(r);
}

} // namespace reports_test
