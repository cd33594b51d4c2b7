#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QStringList>
#include <QString>

#include <nlohmann/json.hpp>

#include "platform/preference_store.h"

namespace todo {

class TodoData;
using TodoList = std::vector<TodoData>;

// One to-do or memo; the static operations are the store of all of them. Every field lives in the
// preference store under its own key (a key text followed by the id), as text: date-times in the
// DateTimeText form, booleans "True" / "False" (exactly "True" reads as true), ids in decimal.
class TodoData {
public:
    // The stored fields; _get_data_key gives each one's key.
    enum class DataKeys : std::int32_t {
        Title = 0,
        CreateTime = 1,
        ModifiedTime = 2,
        NotificationTime = 3,
        TodoTime = 4,
        LookupTime = 5,
        MaxId = 6,
        IsNotify = 7,
        IsMemo = 8,
        // Beside the nine above, read and deleted with them; a to-do written without them loads
        // as open, not repeating, reminded at its time.
        Done = 9,          // "Todo_Done_id<n>": "True" once ticked done, "False" or absent when open
        DoneTime = 10,     // "Todo_DoneTime_id<n>": date-time text of the last tick (a repeating
                           // to-do keeps it while it moves on to its next occurrence)
        Repeat = 11,       // "Todo_Repeat_id<n>": an iCalendar RRULE value (RFC 5545 3.3.10), e.g.
                           // "FREQ=WEEKLY;BYDAY=MO,TH;COUNT=10", without the "RRULE:" name; absent
                           // or "" when the to-do does not repeat
        RepeatStart = 12,  // "Todo_RepeatStart_id<n>": date-time text of the rule's first
                           // occurrence (its DTSTART, local wall-clock time): COUNT and the
                           // weekdays count from it while todo_time moves on
        RemindOffset = 13, // "Todo_RemindOffset_id<n>": when the reminder fires, a RemindOffset
                           // text ("0", "5", "15", "30", "60" minutes before, "day-before-18:00")
    };

    // When a reminder fires, relative to todo_time. Stored as RemindOffsetText gives it; an absent,
    // empty or unknown text is AtTime.
    enum class RemindOffset : std::int32_t {
        AtTime = 0,
        Minutes5 = 5,
        Minutes15 = 15,
        Minutes30 = 30,
        Minutes60 = 60,
        DayBefore1800 = -1, // 18:00 on the day before todo_time
    };
    static QString RemindOffsetText(RemindOffset offset);
    static RemindOffset ParseRemindOffset(QStringView text);
    // The reminder's local fire time for a to-do due at due.
    static QDateTime RemindTime(const QDateTime &due, RemindOffset offset);

    TodoData() : TodoData(0) {}
    // Title "", every date-time the minimum value, both flags false.
    explicit TodoData(int id);

    int id = 0;
    QDateTime create_time;       // never set (creation is written straight to the store)
    QDateTime modified_time;     // never set
    QDateTime notification_time; // never set
    QDateTime todo_time;         // when the to-do is due
    QDateTime lookup_time;       // when it was last created, edited or opened
    // Filled only for the JSON record (OnBeforeSerialize).
    QString todoTimeStr;
    QString lookupTimeStr;
    QString notificationTimeStr;
    QString todoText; // the note text, URL-escaped
    QString titleStr; // the title, URL-escaped
    QString _title;   // one line; "" until the user types one
    bool IsNotify = false;
    bool IsMemo = false;
    // Beside the Part's fields: not in the JSON record, which keeps its eight fields.
    bool IsDone = false;    // "Todo_Done_id<n>"
    QDateTime done_time;    // "Todo_DoneTime_id<n>"; the minimum date-time when never ticked
    QString repeat_rule;    // "Todo_Repeat_id<n>"; "" when not repeating
    QDateTime repeat_start; // "Todo_RepeatStart_id<n>"; the minimum date-time when not repeating
    RemindOffset remind_offset = RemindOffset::AtTime; // "Todo_RemindOffset_id<n>"

    bool IsRepeating() const { return !repeat_rule.isEmpty(); }
    // The reminder's fire time: todo_time moved by remind_offset.
    QDateTime RemindTime() const { return RemindTime(todo_time, remind_offset); }

    // In memory only; the Update operations write to the store.
    int Id() const { return id; }
    void SetId(int value) { id = value; }
    const QString &Title() const { return _title; }
    void SetTitle(const QString &value) { _title = value; }
    const QDateTime &TodoTime() const { return todo_time; }
    void SetTodoTime(const QDateTime &value) { todo_time = value; }
    const QDateTime &LookupTime() const { return lookup_time; }
    void SetLookupTime(const QDateTime &value) { lookup_time = value; }

    // Every stored to-do with an id from 1 to MaxId(), in ascending id order. Ids without a
    // creation key are skipped. One pass over the store's keys: linear in what is stored, whatever
    // the stored maximum.
    static TodoList LoadAll();
    // Reads the list now, in a quiet moment, for the next LoadAll: that one returns it when the
    // store has not changed since (PreferenceStore::version), and reads anew otherwise.
    static void PreloadAll();
    // The stored "Todo_MaxId", 0 when absent, "" or not a number.
    static int MaxId();
    // The lowest id from 1 to MaxId() that no to-do in list uses, else MaxId() + 1. An id whose
    // creation key is still in the store is never handed out, so a lost maximum can't overwrite a
    // stored to-do.
    static int NewId(const TodoList &list);
    // Ordered by the kind of the first entry: a memo orders all by lookup_time, latest first;
    // otherwise all by todo_time, earliest first. Not stable.
    static void SortByDate(TodoList &list);
    // The positions of list in SortByDate order (the same comparison, chosen by the first entry).
    static std::vector<std::size_t> SortOrder(const std::vector<const TodoData *> &list);
    // Removes the first to-do with this id from the list and its keys from the store (one commit,
    // with the new maximum); false (and nothing changed) when the list has none or the commit
    // failed. The note file is left to the caller.
    static bool DeleteDataById(TodoList &todolist, int id);
    // One log entry: "id   title   IsMemo\n", then per to-do "<id>   <title>  <True|False>\n".
    static void LogAll(const TodoList &todos);
    // "Todo_Title_id7" for (Title, 7), "Todo_IsNotify7" for (IsNotify, 7), "Todo_MaxId" for MaxId;
    // "" for any other key value.
    static QString _get_data_key(DataKeys key, int id);
    // Keys other subsystems keep per to-do (sync state), removed in the same commit as the
    // to-do's own keys so that a reused id never inherits them.
    using DeleteHook = std::function<void(int id, platform::PreferenceStore::Batch &batch)>;
    static inline DeleteHook OnDelete;
    // Called after each committed change of a to-do's keys (sync sends it out a little later).
    static inline std::function<void()> OnStored;

    // Each writes its keys to the store at once in one commit (none flushes it), in the order
    // given. False when the commit failed: the store and these fields then keep the old values.
    bool UpdateTitle(const QString &new_title); // Title, ModifiedTime, LookupTime
    bool UpdateTodoTime(const QDateTime &Dt);   // TodoTime, ModifiedTime, LookupTime
    bool UpdateCreate();                        // CreateTime, IsMemo, MaxId (if larger), LookupTime
    bool UpdateLookupTime();                    // LookupTime = now
    bool UpdateLookupTime(const QDateTime &dt); // LookupTime = dt
    // Turning on is refused (false, nothing written) for a memo or a todo_time before now; turning
    // off is refused when already off. Writes only IsNotify; false also when the write failed.
    bool UpdateIsNotify(bool _IsNotify);
    bool UpdateIsMemo(bool isMemo); // IsMemo, ModifiedTime, LookupTime; false only when not saved

    // Ticking done and unticking: Done and DoneTime in one commit. A repeating to-do is not marked
    // done but moves to its next occurrence (TodoTime, DoneTime, ModifiedTime, LookupTime in one
    // commit); when the rule has no further occurrence it is marked done like any other. The
    // reminder is the caller's (TodoReminders).
    bool UpdateIsDone(bool done);
    // Repeat and RepeatStart in one commit; rule "" stops the repeat (both keys removed). A rule
    // libical does not accept is refused (false, nothing written). start is the first occurrence.
    bool UpdateRepeat(const QString &rule, const QDateTime &start);
    bool UpdateRemindOffset(RemindOffset offset);

    // Every key of a to-do, the Part's seven and those beside them, in the order they are deleted.
    static const std::vector<DataKeys> &IdKeys();
    // The key texts before the id of every field kept per to-do ("Todo_Title_id", ...): the keys
    // the store may leave in the file until the to-dos are first read.
    static QStringList IdKeyPrefixes();

    // What the store holds for one to-do: its keys (without the id) and their texts, and the
    // stored maximum at the time. Taken before a delete, so that undo puts back every key.
    struct Snapshot {
        int id = 0;
        std::vector<std::pair<DataKeys, QString>> values;
        QString maxId;
    };
    static Snapshot TakeSnapshot(int id);
    // Writes the snapshot back in one commit, under its own id when that is free in the store and
    // in list, else under NewId(list); raises "Todo_MaxId" to the id when it is lower. The loaded
    // to-do (appended to list) on success, nothing when the commit failed.
    static std::optional<TodoData> Restore(const Snapshot &snapshot, TodoList &list);

    // Puts every key of the snapshot's id back as the snapshot holds it (keys it lacks are removed),
    // in one commit: undo of a tick. The to-do as then stored, nothing when not saved.
    static std::optional<TodoData> PutBack(const Snapshot &snapshot);
    // The stored to-do with this id, if any: what LoadAll lists for it, read from its own keys.
    static std::optional<TodoData> Load(int id);

    // Fills the text fields of the JSON record from the date-times, the note file and the title.
    void OnBeforeSerialize();
    void OnAfterDeserialize() {}

    // "True" / "False"; exactly "True" reads as true.
    static QString BoolText(bool value);
    static bool ParseBool(QStringView text);
    // UTF-8 bytes, unreserved ones (A-Z a-z 0-9 - . _ ~) as they are, a space as "+", every other
    // byte as "%" and two upper-case hexadecimal digits.
    static QString EscapeURL(const QString &text);
};

// The JSON record: id, todoTimeStr, lookupTimeStr, notificationTimeStr, todoText, titleStr,
// IsNotify, IsMemo, in that order. Call OnBeforeSerialize first (the JSON mapper does).
void to_json(nlohmann::ordered_json &j, const TodoData &t);
void from_json(const nlohmann::ordered_json &j, TodoData &t);

} // namespace todo
