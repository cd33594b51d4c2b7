// One day cell of the month calendar: day number, holiday and badge.
#include "todo/calendar_cel.h"

#include <algorithm>

#include <QLocale>

#include "shell/item_text.h"
#include "shell/palette.h"
#include "shell/token.h"
#include "shell/widgets.h"
#include "todo/holiday.h"
#include "todo/main_board.h"
#include "todo/my_calendar.h"
#include "todo/todo_palette.h"
#include "toolkit/wall_clock.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"

using toolkit::Log;

namespace todo {

MyCalendar *CalendarCel::calendar() {
    return _mycalendar;
}

void CalendarCel::takeWidgets() {
    // Lookups that succeeded are kept and missing ones are tried again, which lets both Awake and
    // Start call this.
    if (!_mycalendar) {
        _mycalendar = toolkit::findComponent<MyCalendar>(QStringLiteral("MyCalendar"));
        // A cell made while the screen is hidden finds its calendar among its ancestors.
        for (QQuickItem *up = item() ? item()->parentItem() : nullptr; !_mycalendar && up;
             up = up->parentItem())
            _mycalendar = toolkit::getComponent<MyCalendar>(up);
    }
    if (!_button)
        _button = toolkit::Objects::child(item(), QStringLiteral("Button"));
    if (!CelImage)
        CelImage = toolkit::Objects::child(item(), QStringLiteral("CelImage"));
}

void CalendarCel::Awake() {
    takeWidgets();
    // Today is a first value for a cell without a calendar; UpdateCel replaces it with a date in
    // the shown month once there is one.
    _celTime = toolkit::WallClock::now();
    UpdateCel();
}

void CalendarCel::Start() {
    takeWidgets();
    _celTime = toolkit::WallClock::now();
    UpdateCel();
}

// Returns null when there is no parent or it hands out no cell. The row and column must be set
// before the cell is updated, since GetMyDay computes the day from them.
CalendarCel *CalendarCel::Add(double x, double y, int row, int col) {
    CalendarCel *cel = parent ? parent->Add(x, y) : nullptr;
    if (!cel) {
        Log::info(QStringLiteral("CalendarCel: no cell for row %1, column %2").arg(row).arg(col));
        return nullptr;
    }
    cel->row = row;
    cel->col = col;
    return cel;
}

// Refreshes the existing cells for the shown month. The counts and repeat marks are fetched once
// from the board and shared by all cells. Without a board both lists stay empty, which clears
// badges and marks.
void CalendarCel::AllUpdate() {
    MyCalendar *cal = calendar();
    if (!parent || !cal)
        return;
    const QDate shown = cal->ShowDateTime().date();
    QList<int> numbers;
    QList<bool> repeats;
    bool whole = true;
    if (Main *b = cal->board()) {
        numbers = b->CalcTodoNumbers(QDateTime(QDate(shown.year(), shown.month(), 1), QTime(0, 0)));
        whole = b->model.RepeatDaysWithin(QDate(shown.year(), shown.month(), 1), TodoListModel::kMarksSliceUs,
                                          repeats);
    }
    // An incomplete answer about repeat days is reported to the calendar as marks still pending;
    // UpdateRepeats can then bring the rest without recounting to-dos.
    cal->SetMarksPending(!whole);
    parent->ForEachExists([&numbers](CalendarCel *cel) { cel->UpdateCelWithNum(numbers); });
    UpdateRepeats(repeats);
}

void CalendarCel::UpdateRepeats(const QList<bool> &repeats) {
    if (!parent)
        return;
    parent->ForEachExists([&repeats](CalendarCel *cel) {
        // Entry 0 belongs to day 1. A day beyond the end of the list gets no mark, so a short or
        // empty list is allowed.
        const int day = cel->Day();
        cel->SetRepeats(cel->_status != Status::OutOfRange && day >= 1 && day <= repeats.size() &&
                        repeats[day - 1]);
    });
}

void CalendarCel::SetRepeats(bool on) {
    if (on == m_repeats)
        return;
    m_repeats = on;
    emit repeatsChanged();
}

void CalendarCel::UpdateCelWithNum(const QList<int> &numbers) {
    // Must come first: it settles the status and date from which Day() is read below.
    UpdateCel();
    const int day = Day();
    SetPoint(_status != Status::OutOfRange && day >= 1 && day <= numbers.size() ? numbers[day - 1] : 0);
}

// Gives the day of the month for this grid position, -1 before the first day or without a
// calendar, -2 after the last. With first_col 3 and 31 days, row 0 column 3 is day 1, row 1 column
// 0 is 7 + 0 - 3 + 1 = 5, and row 4 column 6 comes to 32, so -2.
int CalendarCel::GetMyDay() const {
    MyCalendar *cal = _mycalendar;
    if (!cal)
        return -1;
    if (row == 0 && col < cal->first_col)
        return -1;
    const int d = row * MyCalendar::DAYS_IN_WEEK + col - cal->first_col + 1;
    return d > cal->last_day ? -2 : d;
}

void CalendarCel::UpdateCel() {
    MyCalendar *cal = calendar();
    if (!cal)
        return;
    const QDate shown = cal->ShowDateTime().date();
    // The date is moved to the shown month first because setDay replaces the day alone and takes
    // year and month from here.
    _celTime = QDateTime(QDate(shown.year(), shown.month(), 1), QTime(0, 0));
    // Setting Day labels the cell again with its own date, so the label is set once here: the
    // outcome is that of labelling with day 1 and then with the day.
    const int d = GetMyDay();
    // Both negative results become 0, which blanks the cell; the today and chosen-day check is
    // then skipped.
    setDay(d <= 0 ? 0 : d);
    if (_status != Status::OutOfRange)
        UpDateStatus();
}

int CalendarCel::Day() const {
    return _status == Status::OutOfRange ? 0 : _celTime.date().day();
}

void CalendarCel::setDay(int value) {
    if (value <= 0) {
        SetLabel(QString());
        status(Status::OutOfRange);
        return;
    }
    // Normal is the base state; UpDateStatus later raises it for today or the chosen day. It also
    // clears OutOfRange, without which Day() would go on returning 0.
    status(Status::Normal);
    const QDate d = _celTime.date();
    // The date has to be set before SetLabel, which looks up the holiday for it.
    _celTime = QDateTime(QDate(d.year(), d.month(), value), QTime(0, 0));
    SetLabel(QString::number(value));
}

QString CalendarCel::Label() const {
    return shell::ItemText::get(_text);
}

// Skips the write when the item already has the text. A null shown means nothing was written yet,
// so the first text goes through even when empty; a null text is then remembered as an empty one,
// so that repeating it is skipped.
void CalendarCel::setText(QQuickItem *target, const QString &text, QString &shown) {
    if (!target || (text == shown && !shown.isNull()))
        return;
    shown = text;
    if (shown.isNull())
        shown = QStringLiteral("");
    target->setProperty("text", text);
}

void CalendarCel::SetLabel(const QString &txt) {
    setText(_text, txt, m_shownDay);
    // The holiday is looked up before the colour, which depends on it as well as on the column.
    event_text = Holiday::GetHoliday(_celTime, false);
    MyCalendar *cal = calendar();
    const QColor number = MyCalendar::DayNumberColor(col, !event_text.isEmpty(),
                                                     cal ? cal->FontColor : TodoPalette::instance()->text());
    if (number != m_paintedNumber) {
        m_paintedNumber = number;
        emit colorsChanged();
    }
    emit changed();
}

// Compares the cell's date with today and with the chosen date. A day that matches neither keeps
// the Normal that setDay gave it.
void CalendarCel::UpDateStatus() {
    MyCalendar *cal = calendar();
    if (!cal)
        return;
    if (IsDayEq(_celTime, toolkit::WallClock::now()))
        status(IsDayEq(_celTime, cal->MyDateTime()) ? Status::TodayPointed : Status::Today);
    else if (IsDayEq(_celTime, cal->MyDateTime()))
        status(Status::Pointed);
}

void CalendarCel::status(Status stat) {
    const bool changedStatus = stat != _status;
    _status = stat;
    // Painted even when the status is unchanged, since the calendar's colours may have changed;
    // paintBackground itself signals just a real difference.
    paintBackground();
    if (changedStatus)
        emit changed();
    MyCalendar *cal = calendar();
    // Claims the role of pointed cell when none is set, so that a later click knows which cell to
    // refresh.
    if (stat == Status::TodayPointed && cal && !cal->PointedCel)
        cal->PointedCel = this;
}

void CalendarCel::paintBackground() {
    MyCalendar *cal = calendar();
    if (!cal)
        return;
    QColor color;
    switch (_status) {
    case Status::OutOfRange:
        color = cal->OutofRangeColor;
        break;
    case Status::Normal:
        color = cal->NormalDayColor;
        break;
    case Status::Today:
        color = cal->TodayColor;
        break;
    case Status::Pointed:
        color = cal->MyDayColor;
        break;
    case Status::TodayPointed:
        color = cal->TodayMyColor;
        break;
    }
    if (color != m_paintedBackground) {
        m_paintedBackground = color;
        emit colorsChanged();
    }
}

QColor CalendarCel::background() const {
    // Until the first paint, which needs a calendar, the palette's surface colour stands in.
    return m_paintedBackground.isValid() ? m_paintedBackground : shell::Palette::instance()->surface();
}

QColor CalendarCel::numberColor() const {
    return m_paintedNumber.isValid() ? m_paintedNumber : TodoPalette::instance()->text();
}

// Builds one phrase from the parts that apply: the long date, then for example ", today", ", 2
// to-dos" and the holiday text. A blank cell has no name.
QString CalendarCel::accessibleName() const {
    if (_status == Status::OutOfRange)
        return QString();
    QString name = QLocale().toString(_celTime.date(), QLocale::LongFormat);
    if (_status == Status::Today || _status == Status::TodayPointed)
        name += QStringLiteral(", today");
    if (m_count == 1)
        name += QStringLiteral(", 1 to-do");
    else if (m_count > 1)
        name += QStringLiteral(", %1 to-dos").arg(m_count);
    if (!event_text.isEmpty())
        name += QStringLiteral(", ") + event_text;
    return name;
}

// A negative number counts as 0. At 0 the badge is hidden and its old text stays in the hidden
// item; the drawn state is remembered, so repeated updates leave the items alone.
void CalendarCel::SetPoint(int num) {
    if (std::max(num, 0) != m_count) {
        m_count = std::max(num, 0);
        emit changed();
    }
    const bool drawn = num > 0;
    if (drawn)
        setText(numText, QString::number(num), m_shownCount);
    if (int(drawn) != m_shownDrawnBadge) {
        m_shownDrawnBadge = int(drawn);
        shell::SetDrawn(numText, drawn);
        shell::SetDrawn(numImage, drawn);
    }
}

void CalendarCel::OnClickCel() {
    MyCalendar *cal = calendar();
    if (!cal || _status == Status::OutOfRange || Day() == 0)
        return;
    // The chosen date must change before the cells update: the old cell then finds that it is no
    // longer chosen, and this one finds that it is. The calendar's own handler runs after
    // PointedCel refers to this cell.
    cal->_myDateTime = _celTime;
    if (cal->PointedCel)
        cal->PointedCel->UpdateCel();
    UpdateCel();
    cal->PointedCel = this;
    cal->OnClickCel();
    cal->SetEventText(event_text);
}

} // namespace todo
