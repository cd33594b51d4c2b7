// The to-do main board: listing, filter, search and add, over the to-do list model.
#include "todo/main_board.h"

#include <algorithm>
#include <utility>

#include "platform/notifications/reminder_notification.h"
#include "platform/platform.h"

#include "shell/body.h"
#include "shell/my_canvas.h"
#include "shell/pop_up.h"
#include "shell/scroll_controller.h"
#include "shell/util.h"
#include "shell/widgets.h"
#include "todo/file_io.h"
#include "todo/holiday.h"
#include "todo/my_calendar.h"
#include "todo/todo_text.h"
#include "toolkit/wall_clock.h"
#include "todo/todo_field.h"
#include "todo/todo_notes.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

using toolkit::Log;

namespace todo {

namespace {

constexpr double kNotSavedSeconds = 2; // how long "Not saved" stays up

const platform::PreferenceStore *storeOf() {
    platform::Platform *p = platform::Platform::instance();
    return p ? &p->prefs() : nullptr;
}

} // namespace

Main::~Main() {
    if (s_current == this)
        s_current = nullptr;
}

QQuickItem *Main::findBelowBoard(const QString &name) const {
    return toolkit::Objects::findBelow(item(), name);
}

QQuickItem *Main::canvasItem() const {
    // The to-do canvas: the nearest ancestor that carries the registry.
    if (m_canvas)
        return m_canvas;
    for (QQuickItem *up = item() ? item()->parentItem() : nullptr; up; up = up->parentItem())
        if (toolkit::getComponent<shell::MyCanvas>(up))
            return const_cast<Main *>(this)->m_canvas = up;
    return const_cast<Main *>(this)->m_canvas = toolkit::SceneManager::activeSceneRoot();
}

void Main::Awake() {
    s_current = this;
    // The rows are the list view's delegates, made for what is in view and recycled as it
    // scrolls; each one joins this pool when it is made, so the pool tells the rows in view.
    TodoField::parent =
        std::make_unique<shell::TokenMgr<TodoField>>(QStringLiteral("TodoField"), 0, canvasItem());
    // The board's own widgets; looked up below the board, since the screen is hidden when it is made.
    m_list = findBelowBoard(QStringLiteral("TodoContent"));
    todo_scl = toolkit::getComponent<shell::ScrollController>(m_list);
    todoadd_button = findBelowBoard(QStringLiteral("TodoAdd"));
    _mycalendar = toolkit::getComponent<MyCalendar>(findBelowBoard(QStringLiteral("MyCalendar")));
}

void Main::Start() {
    s_current = this;
    Holiday::init();
    fill();
    m_started = true;
    m_checkWhenShown = true;
    if (const int id = std::exchange(s_openId, 0); id > 0)
        ShowTodo(id);
}

void Main::Update() {
    if (std::exchange(m_checkWhenShown, false))
        fillIfStale();
}

void Main::fillIfStale() {
    const platform::PreferenceStore *store = storeOf();
    const bool changed = store && store->version() != m_filledVersion;
    if (changed || crt_time.date() != toolkit::WallClock::now().date()) {
        Log::info(changed ? QStringLiteral("to-do list: the store changed while hidden, listed again")
                          : QStringLiteral("to-do list: a new day while hidden, listed again"));
        fill();
    }
}

void Main::fill() {
    FinishEdits();
    crt_time = toolkit::WallClock::now();
    model.SetTodos(TodoData::LoadAll());
    if (const platform::PreferenceStore *store = storeOf())
        m_filledVersion = store->version();
    if (_mycalendar)
        _mycalendar->DispCal(crt_time, [](const QDateTime &dt, bool, bool) {
            if (Main *b = toolkit::findComponent<Main>(QStringLiteral("BoardMain")))
                b->ShowMyDay(dt);
        });
    Log::info(QStringLiteral("call my calender here"));
    ApplySelectOpt();
}

void Main::OnDestroy() {
    // Leaving the scene (by any path, the back key's too) ends the title edit in progress and keeps
    // an open, changed note: the editor finds its to-do through this board, so before it goes.
    if (TodoText::_todoText)
        TodoText::_todoText->SaveOpenNote();
    FinishEdits();
    if (s_current == this)
        s_current = nullptr;
}

TodoData *Main::Resolve(int id) {
    Main *b = s_current;
    return b ? b->model.Find(id) : nullptr;
}

void Main::FinishEdits() {
    if (!TodoField::parent)
        return;
    TodoField::parent->ForEachExists([](TodoField *row) { row->FinishEdit(); });
}

bool Main::FocusTitleOf(int id) {
    if (!TodoField::parent)
        return false;
    scrollTop();
    layoutList();
    bool focused = false;
    TodoField::parent->ForEachExists([&](TodoField *row) {
        if (!focused && row->todoId() == id && row->_inputField) {
            row->_inputField->forceActiveFocus(Qt::OtherFocusReason);
            focused = true;
        }
    });
    return focused;
}

void Main::layoutList() {
    // The list view applies model changes when it is next laid out (before drawing); lay it out
    // now, so that the rows in view are the listed ones at once.
    if (m_list)
        QMetaObject::invokeMethod(m_list, "forceLayout");
}

void Main::scrollTop() {
    if (m_list)
        QMetaObject::invokeMethod(m_list, "positionViewAtBeginning");
    else if (todo_scl)
        todo_scl->ScrollTop();
}

void Main::setSearchText(const QString &text) {
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
    OnChangeSearchField();
}

bool Main::searchWord(const QString &title) {
    return title.contains(searchText(), Qt::CaseSensitive);
}

void Main::Show(const IsContain &_eq) {
    // A title being typed belongs to the to-do the row shows now.
    FinishEdits();
    model.List(_eq, searchText());
    m_listed = model.count();
    emit listed();
    scrollTop();
    layoutList();
}

void Main::ShowMyDay(const QDateTime &dt) {
    setSelectOpt(SelectOpt::PointedDay);
    Show(GetEq(dt));
}

void Main::Reload() {
    shell::Util::DoneSave();
    FinishEdits();
    model.SetTodos(TodoData::LoadAll());
    TodoData::LogAll(Todos);
    Show(AllContain);
    setSelectOpt(SelectOpt::All);
    if (_mycalendar)
        SetDispCal(_mycalendar->MyDateTime());
}

void Main::Restart() {
    // Display mode again, with its add button (a row's date setting may have hidden it).
    SetTodoAddImg(true);
    ApplySelectOpt();
    if (_mycalendar)
        SetDispCal(_mycalendar->MyDateTime());
}

void Main::ApplySelectOpt() {
    Show(GetEq(GetSelectOpt()));
}

void Main::showBySelectOpt(int opt) {
    Show(GetEq(opt));
}

void Main::setSelectOptValue(int opt) {
    if (opt == m_selectOpt)
        return;
    m_selectOpt = opt;
    emit selectOptChanged();
    OnChangeSelectOpt();
}

void Main::setSelectOpt(SelectOpt opt) {
    setSelectOptValue(int(opt));
}

Main::IsContain Main::GetEq(SelectOpt opt) {
    QPointer<MyCalendar> cal = _mycalendar;
    switch (opt) {
    case SelectOpt::PointedDay:
        return [cal](const TodoData &t) {
            return !t.IsMemo && cal && IsSameDay(t.TodoTime(), cal->MyDateTime());
        };
    case SelectOpt::ThisMonth:
        return [cal](const TodoData &t) {
            return !t.IsMemo && cal && IsSameMonth(t.TodoTime(), cal->ShowDateTime());
        };
    case SelectOpt::Previous: {
        const QDateTime now = toolkit::WallClock::now();
        return [now](const TodoData &t) { return !t.IsMemo && t.TodoTime() < now; };
    }
    case SelectOpt::Future: {
        const QDateTime now = toolkit::WallClock::now();
        return [now](const TodoData &t) { return !t.IsMemo && t.TodoTime() > now; };
    }
    case SelectOpt::Memo:
        return [](const TodoData &t) { return t.IsMemo; };
    case SelectOpt::Open:
        return [](const TodoData &t) { return !t.IsDone; };
    case SelectOpt::Done:
        return [](const TodoData &t) { return t.IsDone; };
    case SelectOpt::All:
    case SelectOpt::Word:
        break;
    }
    return AllContain;
}

Main::IsContain Main::GetEq(const QDateTime &eq_date) {
    const QDate day = eq_date.date();
    return [day](const TodoData &t) { return !t.IsMemo && t.TodoTime().date() == day; };
}

void Main::UndoDelete(const TodoData::Snapshot &snapshot, const std::optional<QByteArray> &note,
                      std::size_t position) {
    Main *b = s_current;
    std::optional<TodoData> back;
    if (b) {
        b->FinishEdits();
        if (const std::optional<int> id = b->model.Restore(snapshot, position))
            back = *b->model.Find(*id);
    } else {
        TodoList list = TodoData::LoadAll();
        back = TodoData::Restore(snapshot, list);
    }
    if (!back) {
        shell::PopUp::PopUpStart(QStringLiteral("Not saved"), kNotSavedSeconds);
        return;
    }
    if (note)
        FileIo::PutBack(TodoNotes::_get_filename(back->id), *note);
    if (back->IsNotify)
        TodoField::Arm(*back);
    if (b)
        b->Restart();
}

void Main::UndoChange(const TodoData::Snapshot &before) {
    const std::optional<TodoData> t = TodoData::PutBack(before);
    if (!t) {
        shell::PopUp::PopUpStart(QStringLiteral("Not saved"), kNotSavedSeconds);
        return;
    }
    Main *b = s_current;
    if (b)
        b->model.Replace(*t);
    if (t->IsNotify)
        TodoField::Arm(*t);
    if (b)
        b->Restart();
}

bool Main::TickDone(int id) {
    TodoData *t = model.Find(id);
    if (!t)
        return false;
    if (t->IsDone)
        return true;
    FinishEdits();
    if (!t->UpdateIsDone(true)) {
        shell::PopUp::PopUpStart(QStringLiteral("Not saved"), kNotSavedSeconds);
        return false;
    }
    if (t->IsNotify)
        TodoField::Arm(*t); // withdrawn when done; a repeating one at its next time
    Restart();
    return true;
}

bool Main::ShowTodo(int id) {
    const TodoData *t = model.Find(id);
    if (!t)
        return false;
    FinishEdits();
    if (t->IsMemo) {
        setSelectOpt(SelectOpt::Memo);
    } else {
        SetDispCal(t->TodoTime());
        ShowMyDay(t->TodoTime());
    }
    const int row = model.rowOf(id);
    if (m_list && row >= 0)
        QMetaObject::invokeMethod(m_list, "positionViewAtIndex", Q_ARG(int, row),
                                  Q_ARG(int, 4 /* Contain */));
    return true;
}

void Main::OpenTodo(int id) {
    s_openId = id;
    if (toolkit::SceneManager::activeSceneName() != QLatin1String("Start") &&
        !toolkit::SceneManager::loadNow(toolkit::SceneManager::indexOf(QStringLiteral("Start"))))
        return;
    // The to-do screen in place of the start menu, on its main board.
    QQuickItem *root = toolkit::SceneManager::activeSceneRoot();
    toolkit::Objects::setActive(toolkit::Objects::findBelow(root, QStringLiteral("Canvas1")), false);
    toolkit::Objects::setActive(toolkit::Objects::findBelow(root, QStringLiteral("CanvasToDoList")), true);
    if (shell::Body::screen != shell::MyScreen::Main)
        shell::Body::GoBoardMain();
    // A board that has started shows it now; otherwise its start does.
    if (Main *b = s_current; b && b->m_started) {
        s_openId = 0;
        if (std::exchange(b->m_checkWhenShown, false))
            b->fillIfStale(); // readied while hidden: first what changed since, then the to-do
        b->ShowTodo(id);
    }
}

TodoReminders::Outcome Main::OnReminderAction(platform::NotificationService &service, int number,
                                              const QString &key, const QString &channel) {
    if (channel != QLatin1String(platform::ReminderNotification::kChannelId))
        return TodoReminders::Outcome::Ignored;
    const TodoReminders::Outcome outcome = TodoReminders::OutcomeOf(key);
    if (outcome == TodoReminders::Outcome::Done) {
        Main *b = s_current;
        if (b && b->m_started && b->model.Find(number))
            return b->TickDone(number) ? outcome : TodoReminders::Outcome::Ignored;
    }
    return TodoReminders::Handle(service, number, key);
}

bool Main::DeleteDataById(int id) {
    const bool removed = model.Remove(id);
    layoutList();
    return removed;
}

QList<int> Main::CalcTodoNumbers(const QDateTime &dt) const {
    return model.DayCounts(dt.date());
}

void Main::SetTodoAddImg(bool IsEnabled) {
    shell::SetDrawn(todoadd_button, IsEnabled);
}

void Main::SetDispCal(const QDateTime &pt) {
    if (!_mycalendar)
        return;
    _mycalendar->DispCal(pt, [](const QDateTime &dt, bool, bool) {
        if (Main *b = toolkit::findComponent<Main>(QStringLiteral("BoardMain")))
            b->ShowMyDay(dt);
    });
}

void Main::SetGoCal(const QDateTime &pt, bool IsDispMemoButton) {
    if (!_mycalendar)
        return;
    QPointer<Main> self(this);
    _mycalendar->GoCal(
        pt,
        [self](const QDateTime &dt, bool IsSet, bool IsMemo) {
            if (self)
                self->TodoAdd(dt, IsSet, IsMemo);
        },
        IsDispMemoButton);
}

void Main::TodoAdd(const QDateTime &Dt, bool IsSet, bool IsMemo) {
    SetTodoAddImg(true);
    if (IsSet) {
        FinishEdits();
        const int id = TodoData::NewId(Todos);
        // Listed first; its row shows the time, the memo mark and an empty title.
        TodoData &added = model.AddFirst(id, IsMemo);
        m_listed = model.count();
        emit listed();
        // The row's creation (its time), then the creation keys, as the store expects them.
        if (added.UpdateTodoTime(Dt) && added.UpdateCreate()) {
            model.Changed(id);
            setSelectOpt(IsMemo ? SelectOpt::Memo : SelectOpt::PointedDay);
            FocusTitleOf(id);
        } else {
            // Not in the store, so not on screen: a restart would not bring it back.
            model.Forget(id);
            m_listed = model.count();
            emit listed();
            shell::PopUp::PopUpStart(QStringLiteral("Not saved"), kNotSavedSeconds);
        }
    }
    layoutList();
    if (_mycalendar)
        SetDispCal(_mycalendar->MyDateTime());
}

int Main::_days_in_month(const QDateTime &dt) {
    return dt.date().daysInMonth();
}

bool Main::IsSameMonth(const QDateTime &dt1, const QDateTime &dt2) {
    const QDate a = dt1.date(), b = dt2.date();
    return a.year() == b.year() && a.month() == b.month();
}

bool Main::IsSameDay(const QDateTime &dt1, const QDateTime &dt2) {
    return dt1.date() == dt2.date();
}

QDateTime Main::getDefaultTime(const QDateTime &Dt) const {
    return QDateTime(Dt.date(), QTime(def_hour, def_min, 0));
}

void Main::OnclickTodoAdd() {
    const int opt = GetSelectOpt();
    if (_mycalendar)
        TodoAdd(getDefaultTime(_mycalendar->MyDateTime()), true, opt == int(SelectOpt::Memo));
    scrollTop();
}

void Main::OnChangeSelectOpt() {
    // The drop-down reports its first value while the screen is built, before there is a list.
    if (m_started)
        ApplySelectOpt();
}

void Main::OnChangeSearchField() {
    if (m_started)
        Show(GetEq(SelectOpt::Word));
}

void Main::OnClickGoSetting() {
    FinishEdits();
    shell::Body::GoBoardSetting();
}

void Main::OnclickGoStart() {
    FinishEdits();
    toolkit::SceneManager::LoadScene(QStringLiteral("Start"));
}

void Main::SetDispCal() {
    SetDispCal(toolkit::WallClock::now());
}

void Main::SetGoCal(bool IsDispMemoButton) {
    SetGoCal(toolkit::WallClock::now(), IsDispMemoButton);
}

} // namespace todo
