#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

#include "sync/ical_todo.h"
#include "todo/todo_data.h"

namespace davsync {

// iCalendar files (.ics) of many to-dos: export for another app, import from one.
class IcsFile {
public:
    // One VCALENDAR with a VTODO per to-do. A to-do that was synced keeps its resource's other
    // properties; one never synced gets a new UID, stored so that a later import or sync knows it.
    static QByteArray Export(const todo::TodoList &todos);

    struct Entry {
        TodoFields fields;
        QByteArray text; // the component alone in a VCALENDAR (with the file's time zones)
    };
    // Every VTODO (and, when asked, VEVENT as a timed to-do) of a file; components without a UID
    // are skipped with a log line. error is set when the text is no iCalendar at all.
    static std::vector<Entry> Parse(const QByteArray &ics, bool events, QString *error = nullptr);

    struct ImportResult {
        int added = 0, updated = 0, skipped = 0;
        QString error;
    };
    // Adds the file's to-dos to the store; one whose UID a stored to-do already has replaces that
    // to-do's fields instead of making a second one.
    static ImportResult Import(todo::TodoList &list, const QByteArray &ics, bool events);

    // Through the file on disk (atomically replaced on export).
    static bool ExportToFile(const todo::TodoList &todos, const QString &path, QString *error);
    static ImportResult ImportFile(todo::TodoList &list, const QString &path, bool events);
};

} // namespace davsync
