// One to-do row: title editing, time text, reminder switch, colours and long-press actions.
#include "todo/todo_field.h"

#include "shell/item_text.h"

#include <QLocale>

#include "reminders/android_samp.h"
#include "shell/body.h"
#include "shell/dialog.h"
#include "shell/my_canvas.h"
#include "shell/pop_up.h"
#include "shell/undo_bar.h"
#include "shell/util.h"
#include "shell/widgets.h"
#include "todo/file_io.h"
#include "todo/main_board.h"
#include "todo/my_calendar.h"
#include "toolkit/wall_clock.h"
#include "todo/todo_data.h"
#include "todo/todo_notes.h"
#include "todo/todo_text.h"
#include "todo/todo_theme.h"
#include "todo/touch_keyboard.h"
#include "toolkit/frame_time.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"

using toolkit::Log;

namespace todo {

namespace {

constexpr double kNotSavedSeconds = 2; // how long "Not saved" stays up

void notSaved() {
    shell::PopUp::PopUpStart(QStringLiteral("Not saved"), kNotSavedSeconds);
}

// The reminder of a to-do at its reminder time (the to-do time, or the chosen while before it),
// titled by its title.
void arm(const TodoData &t) {
    reminders::AndroidSamp::LocalCallSet(t.id, t.RemindTime(),
                                         QStringLiteral("Vextorn ") + QString::number(t.id),
                                         QStringLiteral("title"), t.Title(), QString());
}

Main *board() {
    Main *b = toolkit::findComponent<Main>(QStringLiteral("BoardMain"));
    return b ? b : Main::current();
}

MyCalendar *calendarOf(Main *b) {
    if (b && b->_mycalendar)
        return b->_mycalendar;
    return toolkit::findComponent<MyCalendar>(QStringLiteral("MyCalendar"));
}

// Milliseconds of a date-time's local wall-clock date and time counted from the Julian day count:
// cheap to work out (no time-zone look-up), so it tells whether a to-do time changed.
qint64 wallClockKey(const QDateTime &dt) {
    return dt.date().toJulianDay() * 86'400'000 + dt.time().msecsSinceStartOfDay();
}

// Now (Unix ms), worked out once per frame for every row.
qint64 frameNowMs() {
    static long long frame = -1;
    static double at = -1;
    static qint64 now = 0;
    if (frame != toolkit::Time::frameCount() || at != toolkit::Time::realtimeSinceStartup()) {
        frame = toolkit::Time::frameCount();
        at = toolkit::Time::realtimeSinceStartup();
        now = toolkit::WallClock::now().toMSecsSinceEpoch();
    }
    return now;
}

// The first character of a format that is neither a letter nor a space: the culture's separator.
QChar separatorIn(const QString &format, QChar fallback) {
    for (const QChar c : format)
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\''))
            return c;
    return fallback;
}

void appendTwoDigits(QString &out, int value) {
    out += QChar(u'0' + (value / 10) % 10);
    out += QChar(u'0' + value % 10);
}

} // namespace

TodoField::~TodoField() = default;

QChar TodoField::dateSeparator() {
    static const QChar sep = separatorIn(QLocale().dateFormat(QLocale::ShortFormat), QLatin1Char('/'));
    return sep;
}

QChar TodoField::timeSeparator() {
    static const QChar sep = separatorIn(QLocale().timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
    return sep;
}

void TodoField::findParts() {
    if (!_timeText) {
        _timeText = FindChild<shell::TextObj>(QStringLiteral("Time/TimeText"));
        if (_timeText && m_id == 0)
            _timeText->setLabel(QString());
    }
    if (!_toggle)
        _toggle = toolkit::Objects::child(item(), QStringLiteral("Toggle"));
    if (!m_title)
        m_title = FindChild<shell::TextObj>(QStringLiteral("text"));
}

void TodoField::Awake() {
    // The list view may have bound the row before the toolkit woke it: show that to-do now.
    const bool had = _timeText && m_title && _toggle;
    findParts();
    if (!had && m_id != 0)
        show();
    // A row the list view made: the board's pool keeps it, so the pool tells the rows in view.
    if (parent && !m_adopted) {
        parent->adopt(this);
        m_adopted = true;
    }
}

void TodoField::OnDestroy() {
    // Leaving the scene ends the edit: what was typed is stored.
    FinishEdit();
}

void TodoField::BindId(int id) {
    findParts();
    if (id != m_id)
        FinishEdit();
    m_id = id;
    show();
}

void TodoField::show() {
    TodoData *t = Main::Resolve(m_id);
    if (!t)
        return;
    bind(t);
    // A field being typed in keeps what is typed.
    if (!m_editing)
        SetText(t->Title());
    setIsNotify(t->IsNotify);
    SetTimeText(t->TodoTime());
    updateTimeState(t);
}

void TodoField::Pooled() {
    FinishEdit();
    Vanish();
}

void TodoField::Reused(int id) {
    Revive();
    m_id = 0;
    BindId(id);
}

void TodoField::OnTapRow() {
    if (Main *b = board())
        b->FinishEdits();
}

void TodoField::TitleEdited() {
    m_editing = true;
}

void TodoField::TitleFocusLost() {
    Modified();
}

TodoField *TodoField::Add(double x, double y, TodoData *todoData) {
    Q_UNUSED(x);
    Q_UNUSED(y);
    if (!parent) {
        Log::error(QStringLiteral("TodoField: there is no row pool (no board has been created)"));
        return nullptr;
    }
    TodoField *row = parent->Add(0, 0);
    if (row)
        row->bind(todoData);
    return row;
}

void TodoField::bind(TodoData *t) {
    m_id = t ? t->id : 0;
    const bool memo = t && t->IsMemo, done = t && t->IsDone, repeating = t && t->IsRepeating();
    if (memo != m_memo || done != m_done || repeating != m_repeating) {
        m_memo = memo;
        m_done = done;
        m_repeating = repeating;
        emit bound();
    }
}

TodoData *TodoField::todoData() {
    return Main::Resolve(m_id);
}

void TodoField::Update() {
    if (TodoData *t = todoData())
        updateTimeState(t);
    if (isTitleEdit && keyboard && keyboard->done())
        finishKeyboardEdit();
}

void TodoField::finishKeyboardEdit() {
    Log::info(QStringLiteral("updated"));
    const QString text = keyboard ? keyboard->text() : GetText();
    if (keyboard) {
        keyboard->close();
        keyboard.reset();
    }
    isTitleEdit = false;
    storeTitle(text);
}

void TodoField::storeTitle(const QString &text) {
    m_editing = false;
    TodoData *t = todoData();
    if (!t)
        return;
    if (!t->UpdateTitle(text)) {
        // The field keeps what was typed; the store and the to-do keep the old title.
        notSaved();
        return;
    }
    SetText(text);
    if (IsNotify() && !setCall()) {
        // Its time has passed: the reminder goes, and so does its stored mark.
        deleteCall();
        if (!t->UpdateIsNotify(false))
            notSaved();
    }
}

void TodoField::FinishEdit() {
    if (isTitleEdit)
        finishKeyboardEdit();
    else if (m_editing)
        Modified();
    if (_inputField && _inputField->hasActiveFocus())
        _inputField->setFocus(false);
}

void TodoField::updateTimeState(TodoData *t) {
    TimeState state = TimeState::Memo;
    if (!t->IsMemo) {
        const qint64 key = wallClockKey(t->todo_time);
        if (!m_timeCached || key != m_timeKey) {
            m_timeKey = key;
            m_timeMs = t->todo_time.toMSecsSinceEpoch();
            m_timeCached = true;
        }
        state = m_timeMs < frameNowMs() ? TimeState::Past : TimeState::Normal;
    }
    if (state != m_timeState) {
        const QColor before = timeTextColor();
        m_timeState = state;
        emit timeStateChanged();
        if (timeTextColor() != before)
            emit colorsChanged();
    }
}

QColor TodoField::timeTextColor() const {
    switch (m_timeState) {
    case TimeState::Memo:
        return MemoColor;
    case TimeState::Past:
        return EnphasizedColor;
    case TimeState::Normal:
    case TimeState::Unknown:
        break;
    }
    return NormalTimeTextColor;
}

QColor TodoField::themeColor(const char *role) {
    return TodoTheme::instance()->color(QString::fromLatin1(role));
}

void TodoField::Create(const QDateTime &Dt) {
    SetTime(Dt);
    status = Status::Active;
    SetText(QString());
}

void TodoField::SetText(const QString &text) {
    if (_inputField) {
        shell::ItemText::set(_inputField, text);
    } else if (m_title) {
        m_title->setLabel(text);
    }
}

QString TodoField::GetText() {
    return m_title ? m_title->Label() : QString();
}

void TodoField::SetTime(const QDateTime &Dt) {
    if (TodoData *t = todoData())
        t->UpdateTodoTime(Dt);
    SetTimeText(Dt);
}

void TodoField::SetTimeText(const QDateTime &Dt) {
    TodoDate = Dt;
    TodoData *t = todoData();
    const bool memo = t && t->IsMemo;
    if (memo != m_memo) {
        m_memo = memo;
        emit bound();
    }
    const int year = toolkit::WallClock::now().date().year();
    if (!m_formattedFor.isNull() && m_formattedFor == Dt && m_formattedMemo == memo &&
        m_formattedYear == year)
        return;
    QString text;
    if (memo) {
        text = QStringLiteral(" Memo");
    } else {
        const QDate d = Dt.date();
        const QTime tm = Dt.time();
        const QChar ds = dateSeparator();
        text.reserve(16);
        if (d.year() == year) {
            text += QStringLiteral("  ");
        } else {
            appendTwoDigits(text, ((d.year() % 100) + 100) % 100);
            text += ds;
        }
        appendTwoDigits(text, d.month());
        text += ds;
        appendTwoDigits(text, d.day());
        text += QStringLiteral("\n  ");
        appendTwoDigits(text, tm.hour());
        text += timeSeparator();
        appendTwoDigits(text, tm.minute());
    }
    if (!_timeText)
        return;
    _timeText->setLabel(text);
    m_formattedFor = Dt;
    m_formattedMemo = memo;
    m_formattedYear = year;
}

bool TodoField::IsNotify() const {
    return _toggle && _toggle->property("checked").toBool();
}

void TodoField::setIsNotify(bool on) {
    if (_toggle && _toggle->property("checked").toBool() != on)
        _toggle->setProperty("checked", on);
}

QString TodoField::TimeText() const {
    return _timeText ? _timeText->Label() : QString();
}

void TodoField::setTimeText(const QString &text) {
    m_formattedFor = QDateTime();
    if (_timeText)
        _timeText->setLabel(text);
}

void TodoField::Arm(const TodoData &t) {
    if (t.IsNotify && !t.IsDone && !t.IsMemo && t.todo_time >= toolkit::WallClock::now())
        arm(t);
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
    arm(*t);
    return true;
}

bool TodoField::deleteCall() {
    TodoData *t = todoData();
    return t && reminders::AndroidSamp::LocalCallReset(t->id);
}

void TodoField::OnClickTitleEdit() {
    if (!shell::Util::isRunningOnAndroid()) {
        Log::info(QStringLiteral("OnclickTitleEdit On PC"));
        return;
    }
    QQuickItem *input = _inputField ? _inputField.data() : (m_title ? m_title->item() : nullptr);
    keyboard = TouchKeyboard::Open(input, GetText());
    isTitleEdit = keyboard != nullptr;
}

void TodoField::Modified() {
    // On the phone the keyboard poll finishes the edit; a field that was not being edited stores
    // nothing (storing would move its look-up time and reorder the memos).
    if (isTitleEdit || !m_editing)
        return;
    storeTitle(GetText());
}

void TodoField::OnclickEdit() {
    if (_canGoEdit)
        _edit();
}

void TodoField::_edit() {
    if (Main *b = board())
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
        notSaved();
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
    Main *b = board();
    if (b) {
        b->FinishEdits();
        b->SetTodoAddImg(false);
    }
    MyCalendar *cal = calendarOf(b);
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
    Main *b = board();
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
            notSaved();
        } else if (t->IsNotify) {
            // The stored mark says whether a reminder is armed, whatever row shows the to-do now.
            if (Dt > toolkit::WallClock::now()) {
                arm(*t);
            } else {
                reminders::AndroidSamp::LocalCallReset(t->id);
                if (!t->UpdateIsNotify(false))
                    notSaved();
            }
        }
    }
    // Re-lists (rows show the stored values) and returns the calendar to display mode.
    if (b)
        b->Restart();
    else if (MyCalendar *cal = calendarOf(nullptr))
        cal->DispCal(cal->MyDateTime(), [](const QDateTime &, bool, bool) {});
}

void TodoField::setTouched(bool touched) {
    if (touched == m_touched)
        return;
    m_touched = touched;
    emit colorsChanged();
}

void TodoField::TouchSelected() {
    setTouched(true);
}

void TodoField::UnTouch() {
    setTouched(false);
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
    Main *b = board();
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
        notSaved();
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

void TodoField::OnClickDone() {
    Main *b = board();
    TodoData *t = todoData();
    if (!t || t->IsMemo)
        return;
    FinishEdit();
    const int id = t->id;
    const QString title = t->Title();
    const TodoData::Snapshot before = TodoData::TakeSnapshot(id);
    const bool ticking = !t->IsDone;
    if (!t->UpdateIsDone(ticking)) {
        notSaved();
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

void TodoField::ChangeIsMemo(bool isMemo) {
    Log::info(TodoData::BoolText(isMemo) + QStringLiteral("memo"));
    if (TodoData *t = todoData(); t && !t->UpdateIsMemo(isMemo))
        notSaved();
    if (Main *b = board())
        b->Restart();
}

} // namespace todo
