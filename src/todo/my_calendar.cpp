// The month calendar: display and date-setting modes, holidays, badges and the time fields.
#include "todo/my_calendar.h"

#include <QTimer>

#include "shell/body.h"
#include "shell/palette.h"
#include "shell/widgets.h"
#include "todo/calendar_cel.h"
#include "todo/main_board.h"
#include "todo/time_input.h"
#include "toolkit/wall_clock.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"

using toolkit::Log;

namespace todo {

namespace {

// Sunday = 0 ... Saturday = 6 (Qt counts Monday = 1 ... Sunday = 7).
int dayOfWeek(const QDate &d) {
    return d.dayOfWeek() % 7;
}

} // namespace

// Cell positions are derived from the calendar's size, so every geometry change lays the cells out
// again. The timer only readies the pool; InitCalendar calls prepareCells itself, so a Start that
// comes before the timer still finds its cells.
void MyCalendar::Awake() {
    findControls();
    connect(this, &MyCalendar::geometryChanged, this, &MyCalendar::layoutCells);
    // The calendar sits on the to-do screen, which the start scene makes hidden: its cells are made
    // in a quiet moment once that scene is on screen, so that opening the screen finds them made.
    QTimer::singleShot(kPrepareCellsMs, this, &MyCalendar::prepareCells);
}

// Runs from both the timer and InitCalendar. The second call changes nothing as long as the pool
// still has a live cell.
void MyCalendar::prepareCells() {
    // A pool whose cells went with an earlier scene is made again: its cells can't be handed out.
    bool alive = false;
    if (CalendarCel::parent)
        for (const auto &cell : CalendarCel::parent->pool())
            alive = alive || cell;
    if (!CalendarCel::parent || !alive)
        CalendarCel::parent = std::make_unique<shell::TokenMgr<CalendarCel>>(
            QStringLiteral("CalendarCel"), NUM_OF_ROW * DAYS_IN_WEEK, item());
}

void MyCalendar::findControls() {
    // The controls are the calendar's own descendants; some are hidden (inactive) until date-setting
    // mode, so they are looked up below the calendar, inactive ones included.
    auto below = [this](const char *name) {
        return toolkit::Objects::findBelow(item(), QLatin1String(name));
    };
    BattenButton = below("BattenButton");
    CheckButton = below("CheckButton");
    MemoButton = toolkit::getComponent<shell::ImageObj>(below("MemoButton"));
    EditDateTime = toolkit::getComponent<shell::Token>(below("EditDateTime"));
    DispDateTimeText = toolkit::getComponent<shell::TextObj>(below("DispDateTimeText"));
    EventText = below("EventText");
}

void MyCalendar::Start() {
    _panelSlider = toolkit::getComponent<shell::PanelSlider>(item());
    InitCalendar();
}

// Spreads the search for repeating to-dos over frames, with at most one time-limited slice per
// call. The shown month goes first; the months in m_warmMonths get their turn only once it is
// finished.
void MyCalendar::Update() {
    if (!m_marksPending && m_warmMonths.empty())
        return;
    Main *b = board();
    // The marks come from the board's model, so without a board the pending work is dropped rather
    // than tried again each frame.
    if (!b) {
        m_marksPending = false;
        m_warmMonths.clear();
        return;
    }
    QList<bool> marks;
    if (m_marksPending) {
        const QDate shown = _showDateTime.date();
        // RepeatDaysWithin returns true once the month is complete. Until then the flag stays set,
        // and the marks returned by each slice are passed on to the cells.
        m_marksPending = !b->model.RepeatDaysWithin(QDate(shown.year(), shown.month(), 1),
                                                    TodoListModel::kMarksSliceUs, marks);
        CalendarCel::UpdateRepeats(marks);
        return;
    }
    // These marks are not drawn, since the month is not on show. It stays at the front of the
    // queue until a slice completes it.
    if (b->model.RepeatDaysWithin(m_warmMonths.front(), TodoListModel::kMarksSliceUs, marks))
        m_warmMonths.erase(m_warmMonths.begin());
}

void MyCalendar::setMyDateTime(const QDateTime &dt) {
    _myDateTime = dt;
    emit changed();
}

Main *MyCalendar::board() {
    if (!m_board)
        m_board = toolkit::findComponent<Main>(QStringLiteral("BoardMain"));
    return m_board;
}

void MyCalendar::InitCalendar() {
    _showDateTime = toolkit::WallClock::now();
    prepareCells();
    m_cells.clear();
    for (int row = 0; row < NUM_OF_ROW; ++row) {
        for (int col = 0; col < DAYS_IN_WEEK; ++col) {
            const double x = CEL_WIDTH * col + FIRST_X;
            const double y = FIRST_Y + CEL_HEIGHT * row;
            CalendarCel *cel = CalendarCel::Add(x, y, row, col);
            // A cell that could not be had is left out, so m_cells may be shorter than the grid.
            // Code that needs a cell's place reads its row and col, not its index.
            if (!cel)
                continue;
            // setParent ties the cell's lifetime to the calendar item, while setParentItem makes
            // it draw and take its coordinates there. Qt keeps these two parents separately, so
            // both are set.
            cel->item()->setParent(item());
            cel->item()->setParentItem(item());
            m_cells.push_back(cel);
        }
    }
    layoutCells();
    SetCalendar();
}

void MyCalendar::layoutCells() {
    for (const auto &cel : m_cells) {
        if (!cel || !cel->item())
            continue;
        cel->item()->setPosition(QPointF(CEL_WIDTH * cel->col + FIRST_X, FIRST_Y + CEL_HEIGHT * cel->row));
        cel->item()->setSize(QSizeF(CEL_WIDTH, CEL_HEIGHT));
    }
}

int MyCalendar::_days_in_month(const QDateTime &dt) {
    return dt.date().daysInMonth();
}

QString MyCalendar::getMonthStringFromNumber(int month_number) {
    static const char *const names[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
    if (month_number < 1 || month_number > 12)
        return QString();
    return QString::fromLatin1(names[month_number - 1]);
}

void MyCalendar::SetCalendar() {
    // DispCal and GoCal can arrive before the cells exist. They have stored the mode, callback and
    // pointed day by then, and InitCalendar calls this again once the cells are made.
    if (m_cells.isEmpty() || !CalendarCel::parent)
        return;
    const QDate shown = _showDateTime.date();
    last_day = shown.daysInMonth();
    first_col = dayOfWeek(QDate(shown.year(), shown.month(), 1));
    // last_row and last_col give the first cell after the month's last day. For 30 days starting
    // on a Wednesday, first_col is 3 and the sum 33, giving row 4, column 5; day 30 itself is in
    // column 4.
    last_col = (first_col + last_day) % DAYS_IN_WEEK;
    last_row = (first_col + last_day) / DAYS_IN_WEEK;
    CalendarCel::AllUpdate();
    const QDate first(shown.year(), shown.month(), 1);
    // Replaces the queue, so months near an earlier position are dropped. For March it holds
    // April, then February.
    m_warmMonths = {first.addMonths(1), first.addMonths(-1)};
    if (_calState == CalState::Disp) {
        if (DispDateTimeText)
            DispDateTimeText->setLabel(QString::number(shown.year()) + QStringLiteral("  ") +
                                       getMonthStringFromNumber(shown.month()).toUpper());
    } else {
        SetEditDateTimeText();
    }
    emit changed();
}

void MyCalendar::SetCalImg(bool IsSet) {
    shell::SetDrawn(CheckButton, IsSet);
    shell::SetDrawn(BattenButton, IsSet);
    if (EventText)
        shell::SetDrawn(EventText, !IsSet);
    if (DispDateTimeText)
        DispDateTimeText->setVisible(!IsSet);
    if (IsSet) {
        if (EditDateTime)
            EditDateTime->Revive();
        // Reads isDispMemoButton, so GoCal must set it before calling here.
        if (isDispMemoButton && MemoButton)
            MemoButton->Revive();
    } else {
        if (EditDateTime)
            EditDateTime->Vanish();
        if (MemoButton && MemoButton->Exists())
            MemoButton->Vanish();
    }
}

void MyCalendar::SetEditDateTimeText() {
    if (!EditDateTime || !EditDateTime->item())
        return;
    const QDate d = _showDateTime.date();
    // Month and day are not padded: 3 May 2024 shows as 2024/5/3.
    EditDateTime->item()->setProperty("text",
                                      QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day()));
}

QColor MyCalendar::DayNumberColor(int col, bool holiday, const QColor &plain) {
    if (col == 5 || holiday)
        return TodoPalette::instance()->holiday();
    if (col == 6)
        return TodoPalette::instance()->saturday();
    return plain;
}

void MyCalendar::SetEventText(const QString &event_text) {
    if (EventText)
        EventText->setProperty("text", event_text);
}

// Takes the pointed day from _myDateTime, which must be set before the call. In date-setting mode
// the click only moves the date, and the callback waits for the check, memo or exit button. In
// display mode it runs at once.
void MyCalendar::OnClickCel() {
    if (_calState == CalState::SetDate) {
        _showDateTime = _myDateTime;
        SetEditDateTimeText();
        emit changed();
        return;
    }
    const QDate shown = _showDateTime.date();
    if (DispDateTimeText)
        DispDateTimeText->setLabel(QString::number(shown.year()) + QStringLiteral("   ") +
                                   getMonthStringFromNumber(shown.month()));
    emit changed();
    if (_callBack)
        _callBack(_myDateTime, true, false);
}

void MyCalendar::showMonth(const QDateTime &firstOfMonth) {
    _showDateTime = firstOfMonth;
    SetCalendar();
    // The ThisMonth filter compares with the month on show, so the list is made again after the
    // month changes. The pointed day stays as it was.
    if (Main *b = board())
        b->ApplySelectOpt();
}

void MyCalendar::OnClickPreMonth() {
    // addMonths shortens the day where needed (31 March becomes the last day of February), so the
    // result is always in the neighbouring month before its day is set to 1.
    const QDateTime moved = _showDateTime.addMonths(-1);
    showMonth(QDateTime(QDate(moved.date().year(), moved.date().month(), 1), moved.time()));
}

void MyCalendar::OnClickNextMonth() {
    const QDateTime moved = _showDateTime.addMonths(1);
    showMonth(QDateTime(QDate(moved.date().year(), moved.date().month(), 1), moved.time()));
}

void MyCalendar::MovePointedDay(int days) {
    const QDate target = _myDateTime.date().addDays(days);
    const QDate shown = _showDateTime.date();
    if (!target.isValid())
        return;
    // Compares with the month on show, not the pointed day's month, so a calendar paged elsewhere
    // comes back to the target. From 31 January, one day on shows February and then clicks the
    // cell of day 1.
    if (target.year() != shown.year() || target.month() != shown.month())
        showMonth(QDateTime(QDate(target.year(), target.month(), 1), _showDateTime.time()));
    if (!CalendarCel::parent)
        return;
    CalendarCel *cell = nullptr;
    CalendarCel::parent->ForEachExists([&](CalendarCel *c) {
        if (!cell && c->Day() == target.day())
            cell = c;
    });
    if (cell)
        cell->OnClickCel();
}

void MyCalendar::DispCal(const QDateTime &PointedTime, CallBack callBack) {
    _calState = CalState::Disp;
    _callBack = std::move(callBack);
    SetCalImg(false);
    // Sets both the pointed day and the month on show. The callback is only stored here and runs
    // on a later click.
    _showDateTime = _myDateTime = PointedTime;
    SetCalendar();
    emit changed();
}

void MyCalendar::GoCal(const QDateTime &PointedTime, CallBack callBack, bool IsDispMemoButton) {
    isDispMemoButton = IsDispMemoButton;
    if (_inputTime)
        _inputTime->SetTime(PointedTime);
    // The mode is set before SetCalendar, which chooses by it between the month title and the
    // editable date.
    _calState = CalState::SetDate;
    _callBack = std::move(callBack);
    _showDateTime = _myDateTime = PointedTime;
    SetCalendar();
    SetCalImg(true);
    emit changed();
}

QDateTime MyCalendar::SetTime(const QDateTime &_celTime) const {
    const int h = _inputTime ? _inputTime->GetHour() : 0;
    const int m = _inputTime ? _inputTime->GetMin() : 0;
    // Only the date of _celTime is kept: 14 May 17:20 with 9 and 30 in the fields gives 14 May
    // 09:30:00. Without time fields the result is midnight.
    return QDateTime(_celTime.date(), QTime(h, m, 0));
}

void MyCalendar::OnClickCheck() {
    // What is typed counts even when the field has not reported the end of its edit yet.
    if (_inputTime)
        _inputTime->OnChangeTimeField();
    _myDateTime = SetTime(_myDateTime);
    ExitCalWithCallBack(_myDateTime, true, false);
}

void MyCalendar::OnClickMemo() {
    // The time fields are not read here; a memo takes _myDateTime as it stands.
    ExitCalWithCallBack(_myDateTime, true, true);
}

void MyCalendar::OnClickExitCal() {
    ExitCalWithCallBack(_myDateTime, false, false);
}

void MyCalendar::ExitCalWithCallBack(const QDateTime &_celTime, bool IsSet, bool IsMemo) {
    // A copy: the callback puts the calendar back in display mode with a callback of its own.
    const CallBack callBack = _callBack;
    // Callers pass _myDateTime by reference, and the callback may overwrite it through DispCal, so
    // the value is copied first.
    const QDateTime time = _celTime;
    if (callBack)
        callBack(time, IsSet, IsMemo);
    SetCalImg(false);
}

} // namespace todo
