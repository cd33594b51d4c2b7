// What the user does to a row's to-do: the reminder switch, the time through the calendar, the
// note, done, and the long press's delete and memo. Each acts on the to-do the row shows when the
// answer comes, found again by id: the view may have given the row another to-do by then.
#include "todo/todo_field.h"

#include "reminders/android_samp.h"
#include "shell/body.h"
#include "shell/dialog.h"
#include "shell/my_canvas.h"
#include "shell/undo_bar.h"
#include "todo/file_io.h"
#include "todo/main_board.h"
#include "todo/my_calendar.h"
#include "todo/todo_data.h"
#include "todo/todo_notes.h"
#include "todo/todo_text.h"
#include "toolkit/log.h"
#include "toolkit/wall_clock.h"

using toolkit::Log;

namespace todo {

void TodoField::Arm(const TodoData &t) {
    if (t.IsNotify && !t.IsDone && !t.IsMemo && t.todo_time >= toolkit::WallClock::now())
        ArmReminder(t);
    else
        reminders::AndroidSamp::LocalCallReset(t.id);
}

bool TodoField::setCall() {
    TodoData *t = todoData();
    if (!t)
        return false;
    if (t->todo_time < toolkit::WallClock::now()) {
        setIsNotify(false);
        return false;
    }
    if (t->IsDone)
        return true; // its reminder comes back when it is opened again
    ArmReminder(*t);
    return true;
}

bool TodoField::deleteCall() {
    TodoData *t = todoData();
    return t && reminders::AndroidSamp::LocalCallReset(t->id);
}

void TodoField::OnClickIsNotify() {
    TodoData *t = todoData();
    if (!t)
        return;
    const bool on = IsNotify();
    // Refusals are the to-do's (a memo, a past time, already off); any other false is the store's.
    const bool refused = on ? (t->todo_time < toolkit::WallClock::now() || t->IsMemo) : !t->IsNotify;
    const bool r = t->UpdateIsNotify(on);
    if (!r && !refused) {
        setIsNotify(t->IsNotify);
        NotSaved();
        return;
    }
    if (r && on) {
        setCall();
    } else if (r && !on) {
        if (deleteCall())
            Log::info(QStringLiteral("Successfully delete call"));
    } else if (!r && on) {
        setIsNotify(false);
    }
}

void TodoField::OnClickTime() {
    TodoData *t = todoData();
    if (!t || t->IsMemo)
        return;
    Main *b = Board();
    if (b) {
        b->FinishEdits();
        b->SetTodoAddImg(false);
    }
    MyCalendar *cal = CalendarOf(b);
    if (!cal) {
        Log::error(QStringLiteral("TodoField: no calendar \"MyCalendar\""));
        return;
    }
    // Bound to the to-do, not to the row: a re-list while the calendar is open may give this row
    // another to-do, or take it away.
    const int id = m_id;
    cal->GoCal(
        TodoDate, [id](const QDateTime &time, bool IsSet, bool) { TimeModifiedFor(id, time, IsSet); }, false);
}

void TodoField::TimeModified(const QDateTime &Dt, bool IsSet) {
    TimeModifiedFor(m_id, Dt, IsSet);
}

void TodoField::TimeModifiedFor(int id, const QDateTime &Dt, bool IsSet) {
    Main *b = Board();
    if (b)
        b->SetTodoAddImg(true);
    if (!IsSet) {
        if (b)
            b->SetDispCal(Dt);
        return;
    }
    // The to-do may have been deleted meanwhile: then nothing is stored.
    if (TodoData *t = Main::Resolve(id)) {
        if (!t->UpdateTodoTime(Dt)) {
            NotSaved();
        } else if (t->IsNotify) {
            // The stored mark says whether a reminder is armed, whatever row shows the to-do now.
            if (Dt > toolkit::WallClock::now()) {
                ArmReminder(*t);
            } else {
                reminders::AndroidSamp::LocalCallReset(t->id);
                if (!t->UpdateIsNotify(false))
                    NotSaved();
            }
        }
    }
    // Re-lists (rows show the stored values) and returns the calendar to display mode.
    if (b)
        b->Restart();
    else if (MyCalendar *cal = CalendarOf(nullptr))
        cal->DispCal(cal->MyDateTime(), [](const QDateTime &, bool, bool) {});
}

void TodoField::OnclickEdit() {
    if (_canGoEdit)
        _edit();
}

void TodoField::_edit() {
    if (Main *b = Board())
        b->FinishEdits();
    if (OnEditNote)
        OnEditNote(this);
    else
        Log::warning(QStringLiteral("TodoField: no note editor has registered; the note board opens empty"));
    shell::Body::GoBoardText();
    // Typing goes to the editor's note, never to a row on the hidden board.
    if (TodoText *editor = TodoText::_todoText; editor && editor->_inputField)
        editor->_inputField->forceActiveFocus();
}

void TodoField::AppDeleteDailog() {
    auto *dialog = shell::MyCanvas::FindChild<shell::ToggleDialog>(QStringLiteral("ToggleDialog"));
    if (!dialog) {
        Log::error(QStringLiteral("TodoField: no dialog \"ToggleDialog\""));
        return;
    }
    // The actions act on the to-do the row shows now; should the row show another one by then,
    // they do nothing.
    QPointer<TodoField> row(this);
    const int id = m_id;
    auto onRow = [row, id](void (*action)(TodoField *)) -> shell::YesCallBack {
        return [row, id, action] {
            if (row && row->todoId() == id && row->todoData())
                action(row.data());
        };
    };
    std::vector<shell::YesCallBack> callbacks;
    callbacks.push_back(onRow([](TodoField *r) { r->Delete(); }));
    callbacks.push_back(onRow([](TodoField *r) { r->ChangeIsMemo(true); }));
    dialog->Set(
        QStringList{QStringLiteral("delete"), QStringLiteral("memo")},
        QStringList{QStringLiteral("DO YOU WANT DELETE THIS"), QStringLiteral("DO YOU WANT ADD TO MEMORIES")},
        std::move(callbacks), 0);
}

void TodoField::Delete() {
    Main *b = Board();
    TodoData *t = todoData();
    if (!t)
        return;
    const int id = t->id;
    const bool armed = IsNotify();
    // What undo writes back: every key, the note and the place among the to-dos.
    const TodoData::Snapshot snapshot = TodoData::TakeSnapshot(id);
    const std::optional<QByteArray> note = FileIo::Keep(TodoNotes::_get_filename(id));
    const std::size_t position = b ? b->model.PositionOf(id) : 0;
    const QString title = t->Title();
    if (b && !b->DeleteDataById(id) && Main::Resolve(id)) {
        // Still stored: it stays, with its reminder.
        NotSaved();
        return;
    }
    // The list view takes the row away with the to-do's entry.
    if (armed && reminders::AndroidSamp::LocalCallReset(id))
        Log::info(QStringLiteral("Successfully delete Local Call"));
    FileIo::Delete(TodoNotes::_get_filename(id));
    if (b)
        b->Restart();
    shell::UndoBar::Offer(QStringLiteral("Deleted \"%1\"").arg(title),
                          [snapshot, note, position] { Main::UndoDelete(snapshot, note, position); });
}

void TodoField::ChangeIsMemo(bool isMemo) {
    Log::info(TodoData::BoolText(isMemo) + QStringLiteral("memo"));
    if (TodoData *t = todoData(); t && !t->UpdateIsMemo(isMemo))
        NotSaved();
    if (Main *b = Board())
        b->Restart();
}

void TodoField::OnClickDone() {
    Main *b = Board();
    TodoData *t = todoData();
    if (!t || t->IsMemo)
        return;
    FinishEdit();
    const int id = t->id;
    const QString title = t->Title();
    const TodoData::Snapshot before = TodoData::TakeSnapshot(id);
    const bool ticking = !t->IsDone;
    if (!t->UpdateIsDone(ticking)) {
        NotSaved();
        return;
    }
    // Ticked: its reminder goes; a repeating one moved on and is reminded at its next time.
    // Opened again: reminded again when its time is still ahead.
    if (t->IsNotify)
        Arm(*t);
    if (b)
        b->Restart();
    if (!ticking)
        return;
    shell::UndoBar::Offer(QStringLiteral("Done \"%1\"").arg(title), [before] { Main::UndoChange(before); });
}

} // namespace todo
