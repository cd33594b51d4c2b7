/*
 * Holds one date and time, steps it by button clicks and writes its parts into the inputs. Awake
 * looks the items up and must run before Start, which connects the buttons it found. A click goes
 * through step() to setDateTime(), which changes only the value and emits the signal; the inputs
 * follow at the next Update, which compares the value with the one last shown.
 */
#include "tracking/date_time_selector_controller.h"

#include "toolkit/log.h"
#include "toolkit/objects.h"
#include "tracking/time_record_utility.h"

namespace tracking {

void DateTimeSelectorController::Awake() {
    auto find = [this](const char *name) {
        QQuickItem *found = toolkit::Objects::findBelow(item(), QLatin1String(name));
        // A missing item is logged and stays null; Start and Update skip it, so the other parts
        // keep working.
        if (!found)
            toolkit::Log::error(
                QStringLiteral("DateTimeSelectorController: no \"%1\"").arg(QLatin1String(name)));
        return QPointer<QQuickItem>(found);
    };
    day = {find("DayUp"), find("DayInput"), find("DayDown")};
    month = {find("MonthUp"), find("MonthInput"), find("MonthDown")};
    year = {find("YearUp"), find("YearInput"), find("YearDown")};
    hour = {find("HoursUp"), find("HourInput"), find("HoursDown")};
    minutes = {find("MinutesUp"), find("MinutesInput"), find("MinutesDown")};
}

void DateTimeSelectorController::Start() {
    // Each button's clicked() signal calls its step.
    const struct {
        QQuickItem *button;
        const char *action;
    } bindings[] = {
        {day.up, "dayUp()"},         {day.down, "dayDown()"},
        {month.up, "monthUp()"},     {month.down, "monthDown()"},
        {year.up, "yearUp()"},       {year.down, "yearDown()"},
        {hour.up, "hourUp()"},       {hour.down, "hourDown()"},
        {minutes.up, "minutesUp()"}, {minutes.down, "minutesDown()"},
    };
    for (const auto &b : bindings) {
        if (!b.button)
            continue;
        const int signal = b.button->metaObject()->indexOfSignal("clicked()");
        // Looked up by signature text at run time: renaming a step method without its string here
        // still compiles, but the button is then logged and left unconnected.
        const int method = metaObject()->indexOfMethod(b.action);
        if (signal < 0 || method < 0) {
            toolkit::Log::error(
                QStringLiteral("DateTimeSelectorController: %1 is not a button").arg(b.button->objectName()));
            continue;
        }
        connect(b.button, b.button->metaObject()->method(signal), this, metaObject()->method(method));
    }
}

void DateTimeSelectorController::Update() {
    // Both values begin at the clock's zero, so the inputs keep the scene's own text until another
    // value is set.
    if (m_dateTime == m_renderedDatTime)
        return;
    const QDate d = m_dateTime.date();
    auto show = [](QQuickItem *input, int value) {
        if (input)
            input->setProperty("text", QString::number(value));
    };
    show(day.input, d.day());
    show(month.input, d.month());
    show(year.input, d.year());
    show(hour.input, m_dateTime.hour());
    show(minutes.input, m_dateTime.minute());
    m_renderedDatTime = m_dateTime;
}

void DateTimeSelectorController::setDateTime(DateTime value) {
    if (value == m_dateTime)
        return;
    m_dateTime = value;
    emit dateTimeChanged();
}

// From 31 January 2021, monthUp() gives 28 February, and monthDown() then gives 28 January, not
// the 31st. At 9999-12-31, dayUp() brings nullopt and the value stays.
void DateTimeSelectorController::step(std::optional<DateTime> next) {
    if (next) // a step beyond the years 1 to 9999 is refused
        setDateTime(*next);
}

QString DateTimeSelectorController::text() const {
    return TimeRecordUtility::DateTimeToString(m_dateTime);
}

} // namespace tracking
