#pragma once

#include <functional>

#include "sync/ical_todo.h"
#include "sync/sync_state.h"
#include "todo/todo_data.h"

namespace davsync {

// Reads and writes to-dos as the to-do store and the note files keep them, for sync and import.
class TodoBridge {
public:
    // The mapped fields of a stored to-do (its note from the note file), with uid.
    static TodoFields FieldsOf(const todo::TodoData &t, const QString &uid);

    // A to-do made from fields as a creation makes it (creation time, memo state, Todo_MaxId),
    // with its sync keys, in one commit; then its note file. The new id, or 0 when the store refused.
    static int Create(todo::TodoList &list, const TodoFields &fields, const SyncLink &link);
    // Overwrites a stored to-do's mapped fields and its sync keys in one commit; the note file is
    // written only when its text changed. False when the store refused.
    static bool Update(todo::TodoData &t, const TodoFields &fields, const SyncLink &link);
    // As the row's delete: the to-do's keys, then its reminder (through withdrawReminder) and its
    // note file. fromServer: no tombstone is left.
    static bool Delete(todo::TodoList &list, int id, bool fromServer);

    // Called for a to-do whose reminder was armed and is now withdrawn or moved; set by the screens.
    static inline std::function<void(int id)> withdrawReminder;
    // Called for a to-do whose reminder is now armed (after a pull), to schedule it.
    static inline std::function<void(const todo::TodoData &)> armReminder;

private:
    static void writeNote(int id, const QString &note);
};

} // namespace davsync
