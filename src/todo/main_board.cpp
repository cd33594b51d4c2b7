#include "todo/main_board.h"

#include <algorithm>

#include "shell/body.h"
#include "shell/my_canvas.h"
#include "shell/scroll_controller.h"
#include "shell/util.h"
#include "shell/widgets.h"
#include "todo/holiday.h"
#include "todo/my_calendar.h"
#include "todo/todo_clock.h"
#include "todo/todo_field.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

using toolkit::Log;

namespace todo {

namespace {

constexpr int kRowPoolSize = 40;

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
    // The rows live under the canvas while they are not listed.
    TodoField::parent =
        std::make_unique<shell::TokenMgr<TodoField>>(QStringLiteral("TodoField"), kRowPoolSize, canvasItem());
    // The board's own widgets; looked up below the board, since the screen is hidden when it is made.
    _dpDown = findBelowBoard(QStringLiteral("Dropdown"));
    todo_scl = toolkit::getComponent<shell::ScrollController>(findBelowBoard(QStringLiteral("TodoContent")));
    todoadd_button = findBelowBoard(QStringLiteral("TodoAdd"));
    _mycalendar = toolkit::getComponent<MyCalendar>(findBelowBoard(QStringLiteral("MyCalendar")));
    _searchField = findBelowBoard(QStringLiteral("SearchField"));
}

void Main::Start() {
    s_current = this;
    Holiday::init();
    crt_time = TodoClock::Now();
    Todos = TodoData::LoadAll();
    TodosChanged();
    m_started = true;
    if (_mycalendar)
        _mycalendar->DispCal(TodoClock::Now(), [](const QDateTime &dt, bool, bool) {
            if (Main *b = toolkit::findComponent<Main>(QStringLiteral("BoardMain")))
                b->ShowMyDay(dt);
        });
    Log::info(QStringLiteral("call my calender here"));
    ApplySelectOpt();
}

void Main::OnDestroy() {
    if (s_current == this)
        s_current = nullptr;
}

TodoData *Main::Resolve(int id) {
    Main *b = s_current;
    if (!b || id <= 0)
        return nullptr;
    if (b->m_indexGeneration != s_generation) {
        b->m_index.clear();
        b->m_index.reserve(qsizetype(b->Todos.size()));
        for (std::size_t i = 0; i < b->Todos.size(); ++i)
            b->m_index.insert(b->Todos[i].id, qsizetype(i));
        b->m_indexGeneration = s_generation;
    }
    const auto it = b->m_index.constFind(id);
    return it == b->m_index.constEnd() ? nullptr : &b->Todos[std::size_t(it.value())];
}

QString Main::searchText() const {
    return _searchField ? _searchField->property("text").toString() : QString();
}

bool Main::searchWord(const QString &title) {
    return title.contains(searchText(), Qt::CaseSensitive);
}

void Main::Show(const IsContain &_eq) {
    if (!TodoField::parent || !todo_scl)
        return;
    QQuickItem *canvas = canvasItem();
    QQuickItem *content = todo_scl->item();
    std::vector<TodoField *> pooled;
    pooled.reserve(std::size_t(TodoField::parent->poolSize()));
    for (const auto &row : TodoField::parent->pool())
        if (row && row->item())
            pooled.push_back(row);
    // A title being typed belongs to the to-do the row shows now.
    for (TodoField *row : pooled)
        if (row->Exists())
            row->FinishEdit();

    const QString word = searchText();
    std::vector<TodoData *> kept;
    kept.reserve(Todos.size());
    for (TodoData &t : Todos)
        if (_eq(t) && t.Title().contains(word, Qt::CaseSensitive))
            kept.push_back(&t);

    // The store's order, worked out on stand-ins that carry their place in kept as their id.
    TodoList order;
    order.reserve(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        TodoData &stand = order.emplace_back(int(i));
        stand.IsMemo = kept[i]->IsMemo;
        stand.todo_time = kept[i]->todo_time;
        stand.lookup_time = kept[i]->lookup_time;
    }
    TodoData::SortByDate(order);

    // Every row goes back under the canvas and is freed, then the pool hands out its rows in pool
    // order, one per listed to-do, and each is appended to the list content. The same end comes
    // here without hiding and showing again, or moving out and back in, a row that is taken again:
    // the n-th listed to-do gets the n-th row of the pool, rows past the list are put away, and the
    // content's order is mended only where it differs.
    for (std::size_t i = order.size(); i < pooled.size(); ++i) {
        TodoField *row = pooled[i];
        if (!row->Exists())
            continue;
        if (canvas && row->item()->parentItem() != canvas) {
            row->item()->setParent(canvas);
            row->item()->setParentItem(canvas);
        }
        row->Vanish();
    }
    std::vector<QQuickItem *> shown;
    shown.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        TodoData *t = kept[std::size_t(order[i].id)];
        TodoField *row = nullptr;
        if (i < pooled.size()) {
            row = pooled[i];
            if (row->item()->parentItem() != content && canvas && row->item()->parentItem() != canvas) {
                row->item()->setParent(canvas);
                row->item()->setParentItem(canvas);
            }
            // Where the content placed a row it keeps: the recycle's move to the origin is undone.
            const bool kept_in_place = row->item()->parentItem() == content;
            const double y = row->item()->y();
            TodoField::parent->_Recycle(row, 0, 0, 0, 0);
            if (kept_in_place)
                row->item()->setY(y);
            row->Bind(t);
        } else {
            row = TodoField::Add(0, 0, t); // the pool grows
        }
        if (!row)
            continue;
        if (row->item()->parentItem() != content)
            todo_scl->SetContent(row->item());
        // A row's local x under the content is 0, as under the canvas; the content lays out the y.
        row->item()->setX(0);
        shown.push_back(row->item());
        row->SetText(t->Title());
        row->setIsNotify(t->IsNotify);
        row->SetTimeText(t->TodoTime());
    }
    // The rows stand in the listed order; rows put away earlier (a deleted to-do's) may stay
    // hidden among them, where they take no place.
    std::size_t matched = 0;
    for (QQuickItem *child : content->childItems())
        if (matched < shown.size() && child == shown[matched])
            ++matched;
    if (matched != shown.size()) {
        if (!shown.empty())
            toolkit::Objects::setSiblingIndex(shown.front(), 0);
        for (std::size_t i = 1; i < shown.size(); ++i)
            shown[i]->stackAfter(shown[i - 1]);
    }

    m_listed = int(order.size());
    emit listed();
    todo_scl->ScrollTop();
}

void Main::ShowMyDay(const QDateTime &dt) {
    setSelectOpt(SelectOpt::PointedDay);
    Show(GetEq(dt));
}

void Main::Reload() {
    shell::Util::DoneSave();
    Todos = TodoData::LoadAll();
    TodosChanged();
    TodoData::LogAll(Todos);
    Show(AllContain);
    setSelectOpt(SelectOpt::All);
    if (_mycalendar)
        SetDispCal(_mycalendar->MyDateTime());
}

void Main::Restart() {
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

int Main::GetSelectOpt() {
    if (!_dpDown)
        _dpDown = findBelowBoard(QStringLiteral("Dropdown"));
    return _dpDown ? _dpDown->property("currentIndex").toInt() : int(SelectOpt::All);
}

void Main::setSelectOpt(SelectOpt opt) {
    if (!_dpDown)
        _dpDown = findBelowBoard(QStringLiteral("Dropdown"));
    // The drop-down's change action lists the board again when the value changes.
    if (_dpDown)
        _dpDown->setProperty("currentIndex", int(opt));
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
        const QDateTime now = TodoClock::Now();
        return [now](const TodoData &t) { return !t.IsMemo && t.TodoTime() < now; };
    }
    case SelectOpt::Future: {
        const QDateTime now = TodoClock::Now();
        return [now](const TodoData &t) { return !t.IsMemo && t.TodoTime() > now; };
    }
    case SelectOpt::Memo:
        return [](const TodoData &t) { return t.IsMemo; };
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

bool Main::DeleteDataById(int id) {
    const bool removed = TodoData::DeleteDataById(Todos, id);
    if (removed)
        TodosChanged();
    return removed;
}

QList<int> Main::CalcTodoNumbers(const QDateTime &dt) const {
    const QDate month = dt.date();
    QList<int> numbers(month.daysInMonth(), 0);
    for (const TodoData &t : Todos) {
        if (t.IsMemo)
            continue;
        const QDate d = t.TodoTime().date();
        if (d.year() == month.year() && d.month() == month.month())
            ++numbers[d.day() - 1];
    }
    return numbers;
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
        const int id = TodoData::NewId(Todos);
        TodoData &added = Todos.emplace_back(id);
        added.IsMemo = IsMemo;
        TodosChanged();
        if (TodoField *row = TodoField::Add(0, 0, &added)) {
            if (todo_scl)
                todo_scl->SetContentFirst(row->item());
            row->Create(Dt);
            ++m_listed;
            emit listed();
        }
        // After the row's creation, which wrote the to-do time.
        added.UpdateCreate();
        setSelectOpt(IsMemo ? SelectOpt::Memo : SelectOpt::PointedDay);
    }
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
    if (todo_scl)
        todo_scl->ScrollTop();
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
    shell::Body::GoBoardSetting();
}

void Main::OnclickGoStart() {
    toolkit::SceneManager::LoadScene(QStringLiteral("Start"));
}

void Main::SetDispCal() {
    SetDispCal(TodoClock::Now());
}

void Main::SetGoCal(bool IsDispMemoButton) {
    SetGoCal(TodoClock::Now(), IsDispMemoButton);
}

} // namespace todo
