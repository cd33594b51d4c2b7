#include "sync/todo_bridge.h"

#include "sync/ical_util.h"

#include <algorithm>

#include "platform/platform.h"
#include "todo/date_time_text.h"
#include "todo/file_io.h"
#include "todo/repeat_rule.h"
#include "toolkit/wall_clock.h"
#include "todo/todo_notes.h"
#include "toolkit/log.h"

using todo::DateTimeText;
using todo::TodoData;
using Keys = todo::TodoData::DataKeys;

namespace davsync {
namespace {

// The note file holds the text and one line end that its write adds.
QString noteText(int id) {
    // One line end is removed, not all: a stored "a", line end, line end comes back as "a" with
    // one line end, which belongs to the note itself.
    QString text = todo::TodoNotes::GetTextFromId(id);
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

QString stamp(const QDateTime &dt) {
    return DateTimeText::Format(dt);
}

// The mapped keys of a to-do; a reminder only for a dated to-do still to come, as the store's own
// switch allows.
bool armable(const TodoFields &f, const QDateTime &now) {
    // A reminder asked for at 09:00 counts as off when now is 09:01, and as on when now is exactly
    // 09:00.
    return f.isNotify && !f.isMemo && ical::HasTime(f.todoTime) && f.todoTime >= now;
}

// Queues the fields without committing. fillMemory applies the same fallbacks to the loaded
// object, so a change to one must be made in the other, or memory and store drift apart until the
// next load.
void setFields(platform::PreferenceStore::Batch &b, int id, const TodoFields &f, const QDateTime &now) {
    b.set(TodoData::_get_data_key(Keys::Title, id), f.title)
        .set(TodoData::_get_data_key(Keys::TodoTime, id),
             stamp(ical::HasTime(f.todoTime) ? f.todoTime : DateTimeText::MinValue()))
        .set(TodoData::_get_data_key(Keys::ModifiedTime, id), stamp(now))
        .set(TodoData::_get_data_key(Keys::LookupTime, id),
             stamp(ical::HasTime(f.lookupTime) ? f.lookupTime : now))
        .set(TodoData::_get_data_key(Keys::IsMemo, id), TodoData::BoolText(f.isMemo))
        .set(TodoData::_get_data_key(Keys::IsNotify, id), TodoData::BoolText(armable(f, now)))
        .set(TodoData::_get_data_key(Keys::Done, id), TodoData::BoolText(f.isDone));
    // A rule that RepeatRule rejects is treated like no rule: both repeat keys are removed and the
    // to-do is stored as a single one.
    const bool repeats = !f.repeatRule.isEmpty() && todo::RepeatRule::IsValid(f.repeatRule);
    auto setOrRemove = [&](Keys key, bool keep, const QString &value) {
        if (keep)
            b.set(TodoData::_get_data_key(key, id), value);
        else
            b.remove(TodoData::_get_data_key(key, id));
    };
    // Optional values are removed when absent instead of being skipped; otherwise an update that
    // reopens a to-do would leave its old done time behind.
    setOrRemove(Keys::DoneTime, ical::HasTime(f.doneTime), stamp(f.doneTime));
    setOrRemove(Keys::Repeat, repeats, f.repeatRule);
    // Without a start of its own, a repeating to-do starts at its due time.
    setOrRemove(Keys::RepeatStart, repeats, stamp(ical::HasTime(f.repeatStart) ? f.repeatStart : f.todoTime));
    setOrRemove(Keys::RemindOffset, f.remindOffset != 0,
                TodoData::RemindOffsetText(TodoData::RemindOffset(f.remindOffset)));
}

void fillMemory(TodoData &t, const TodoFields &f, const QDateTime &now) {
    t._title = f.title;
    t.todo_time = ical::HasTime(f.todoTime) ? f.todoTime : DateTimeText::MinValue();
    t.lookup_time = ical::HasTime(f.lookupTime) ? f.lookupTime : now;
    t.IsMemo = f.isMemo;
    t.IsNotify = armable(f, now);
    t.IsDone = f.isDone;
    t.done_time = ical::HasTime(f.doneTime) ? f.doneTime : DateTimeText::MinValue();
    const bool repeats = !f.repeatRule.isEmpty() && todo::RepeatRule::IsValid(f.repeatRule);
    t.repeat_rule = repeats ? f.repeatRule : QString();
    t.repeat_start = !repeats                       ? DateTimeText::MinValue()
                     : ical::HasTime(f.repeatStart) ? f.repeatStart
                                                    : t.todo_time;
    // The offset goes through its text form and back, so memory gets what parsing the stored text
    // gives, including for a number the text form does not keep as it is.
    t.remind_offset =
        TodoData::ParseRemindOffset(TodoData::RemindOffsetText(TodoData::RemindOffset(f.remindOffset)));
}

platform::PreferenceStore *store() {
    auto *p = platform::Platform::instance();
    return p ? &p->prefs() : nullptr;
}

} // namespace

TodoFields TodoBridge::FieldsOf(const TodoData &t, const QString &uid) {
    TodoFields f;
    f.uid = uid;
    f.title = t._title;
    f.note = noteText(t.id);
    f.todoTime = ical::HasTime(t.todo_time) ? t.todo_time : QDateTime();
    f.lookupTime = ical::HasTime(t.lookup_time) ? t.lookup_time : QDateTime();
    f.isMemo = t.IsMemo;
    f.isNotify = t.IsNotify;
    f.isDone = t.IsDone;
    f.doneTime = ical::HasTime(t.done_time) ? t.done_time : QDateTime();
    f.repeatRule = t.repeat_rule;
    f.repeatStart = t.IsRepeating() && ical::HasTime(t.repeat_start) ? t.repeat_start : QDateTime();
    f.remindOffset = int(t.remind_offset);
    return f;
}

void TodoBridge::writeNote(int id, const QString &note) {
    const QString file = todo::TodoNotes::_get_filename(id);
    // An unchanged note is left alone, so its file is not rewritten. An emptied note deletes the
    // file instead of leaving an empty one.
    if (noteText(id) == note)
        return;
    if (note.isEmpty())
        todo::FileIo::Delete(file);
    else
        todo::FileIo::Write(file, note);
}

int TodoBridge::Create(todo::TodoList &list, const TodoFields &fields, const SyncLink &link) {
    auto *s = store();
    if (!s)
        return 0;
    const int id = TodoData::NewId(list);
    const QDateTime now = toolkit::WallClock::now();
    platform::PreferenceStore::Batch b;
    setFields(b, id, fields, now);
    b.set(TodoData::_get_data_key(Keys::CreateTime, id), stamp(now));
    // The highest id is raised but not lowered, and in the same commit as the to-do that uses it.
    // The key is shared by the whole store and sits under id 0.
    if (TodoData::MaxId() < id)
        b.set(TodoData::_get_data_key(Keys::MaxId, 0), QString::number(id));
    SyncState::SetLink(b, id, link);
    // Memory, note and reminder follow the commit. Were the list filled first, a refusal would
    // leave a row that the store does not hold.
    if (!s->commit(b))
        return 0;
    TodoData t(id);
    fillMemory(t, fields, now);
    list.push_back(t);
    writeNote(id, fields.note);
    if (t.IsNotify && armReminder)
        armReminder(t);
    return id;
}

bool TodoBridge::Update(TodoData &t, const TodoFields &fields, const SyncLink &link) {
    auto *s = store();
    if (!s)
        return false;
    const QDateTime now = toolkit::WallClock::now();
    platform::PreferenceStore::Batch b;
    setFields(b, t.id, fields, now);
    SyncState::SetLink(b, t.id, link);
    if (!s->commit(b))
        return false;
    // Both old values must be taken before fillMemory overwrites them; the reminder decisions
    // below compare against them.
    const bool wasArmed = t.IsNotify;
    const QDateTime oldTime = t.todo_time;
    fillMemory(t, fields, now);
    writeNote(t.id, fields.note);
    // A reminder moved from 10:00 to 11:00 passes both tests: the old one is withdrawn first, then
    // the new one armed. With the time unchanged and the reminder still on, neither callback runs.
    if (wasArmed && (!t.IsNotify || oldTime != t.todo_time) && withdrawReminder)
        withdrawReminder(t.id);
    if (t.IsNotify && (!wasArmed || oldTime != t.todo_time) && armReminder)
        armReminder(t);
    return true;
}

bool TodoBridge::Delete(todo::TodoList &list, int id, bool fromServer) {
    auto it = std::find_if(list.begin(), list.end(), [id](const TodoData &t) { return t.id == id; });
    // Read before the delete, because the iterator must not be used once the list has changed.
    const bool armed = it != list.end() && it->IsNotify;
    // The delete hook reads this static flag while DeleteDataById runs. It is reset before the
    // result is looked at, so a failed delete does not suppress tombstones for later ones.
    SyncState::suppressTombstones = fromServer;
    const bool done = TodoData::DeleteDataById(list, id);
    SyncState::suppressTombstones = false;
    if (!done)
        return false;
    // The reminder and the note file go after the store has accepted the delete; on a refusal the
    // to-do keeps both.
    if (armed && withdrawReminder)
        withdrawReminder(id);
    todo::FileIo::Delete(todo::TodoNotes::_get_filename(id));
    return true;
}

} // namespace davsync
