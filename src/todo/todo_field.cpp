// One to-do row as the list view and the toolkit see it: taken, bound to a to-do, put aside and
// reused by the view; woken, updated every frame and destroyed by the toolkit; what it shows (title,
// switch, time text and the colours of its state). The title edit is in todo_field_edit.cpp, the
// user's actions on its to-do in todo_field_actions.cpp.
#include "todo/todo_field.h"

#include "reminders/android_samp.h"
#include "shell/item_text.h"
#include "shell/pop_up.h"
#include "shell/widgets.h"
#include "todo/main_board.h"
#include "todo/my_calendar.h"
#include "todo/row_time_text.h"
#include "todo/todo_data.h"
#include "todo/todo_theme.h"
#include "toolkit/frame_time.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"
#include "toolkit/wall_clock.h"

using toolkit::Log;

namespace todo {

namespace {

constexpr double kNotSavedSeconds = 2; // how long "Not saved" stays up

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

} // namespace

TodoField::~TodoField() = default;

void TodoField::NotSaved() {
    shell::PopUp::PopUpStart(QStringLiteral("Not saved"), kNotSavedSeconds);
}

Main *TodoField::Board() {
    Main *b = toolkit::findComponent<Main>(QStringLiteral("BoardMain"));
    return b ? b : Main::current();
}

MyCalendar *TodoField::CalendarOf(Main *b) {
    if (b && b->_mycalendar)
        return b->_mycalendar;
    return toolkit::findComponent<MyCalendar>(QStringLiteral("MyCalendar"));
}

// The reminder of a to-do at its reminder time (the to-do time, or the chosen while before it),
// titled by its title.
void TodoField::ArmReminder(const TodoData &t) {
    reminders::AndroidSamp::LocalCallSet(t.id, t.RemindTime(),
                                         QStringLiteral("Vextorn ") + QString::number(t.id),
                                         QStringLiteral("title"), t.Title(), QString());
}

QChar TodoField::dateSeparator() {
    return RowTimeText::dateSeparator();
}

QChar TodoField::timeSeparator() {
    return RowTimeText::timeSeparator();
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
    if (!_timeText || (!m_formattedFor.isNull() && m_formattedFor == Dt && m_formattedMemo == memo &&
                       m_formattedYear == year))
        return;
    _timeText->setLabel(RowTimeText::Format(Dt, memo, year));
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

} // namespace todo
