// The hour and minute fields of the calendar's date-setting mode.
#include "todo/time_input.h"

#include "shell/item_text.h"

namespace todo {

QString TimeInput::fieldText(const QQuickItem *field) {
    return shell::ItemText::get(field);
}

void TimeInput::setFieldText(QQuickItem *field, const QString &text) {
    shell::ItemText::set(field, text);
}

// Pads to two digits, 7 to "07". The number must not be negative: -1 would become "0-1".
QString TimeInput::formTimeFormat(int time) {
    return time <= 9 ? QStringLiteral("0") + QString::number(time) : QString::number(time);
}

void TimeInput::SetTime(const QDateTime &Dt) {
    SetTime(Dt.time().hour(), Dt.time().minute());
}

void TimeInput::SetTime(int _hour, int _min) {
    hour = _hour;
    min = _min;
    setFieldText(HourField, formTimeFormat(_hour));
    setFieldText(MinField, formTimeFormat(_min));
    emit changed();
}

// Accepts 0 to max inclusive. Anything else returns -1 and leaves kept alone: with hour at 14,
// "25" or an empty field gives -1 and hour stays 14.
int TimeInput::parseField(const QQuickItem *field, int max, int &kept) {
    bool ok = false;
    const int value = fieldText(field).trimmed().toInt(&ok);
    if (!ok || value < 0 || value > max)
        return -1;
    kept = value;
    return value;
}

int TimeInput::_getHour() {
    const int h = parseField(HourField, 23, hour);
    emit changed();
    return h;
}

int TimeInput::_getMin() {
    const int m = parseField(MinField, 59, min);
    emit changed();
    return m;
}

void TimeInput::OnChangeTimeField() {
    const int h = _getHour();
    const int m = _getMin();
    // True for a single digit and also for the -1 of a refused entry. The field is rewritten from
    // the kept value: "7" becomes "07", and "99" typed over 14 goes back to "14".
    if (h <= 9)
        setFieldText(HourField, formTimeFormat(hour));
    if (m <= 9)
        setFieldText(MinField, formTimeFormat(min));
}

} // namespace todo
