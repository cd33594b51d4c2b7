#include "todo/date_time_text.h"

namespace todo {
namespace {

// The two ASCII digits at p as a number, or -1.
int twoDigits(const char16_t *p) {
    const unsigned a = unsigned(p[0]) - u'0', b = unsigned(p[1]) - u'0';
    return a <= 9 && b <= 9 ? int(a * 10 + b) : -1;
}

bool isLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

} // namespace

QDateTime DateTimeText::MinValue() {
    // Made once: a local date-time asks the time-zone data when it is made, and every new to-do
    // holds five of these.
    static const QDateTime min(QDate(1, 1, 1), QTime(0, 0, 0));
    return min;
}

QString DateTimeText::Format(const QDateTime &dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(),
                             t.minute(), t.second());
}

bool DateTimeText::ReadFields(QStringView text, Fields *f) {
    // yyyy-MM-dd HH:mm:ss
    // 0123456789012345678
    if (text.size() != 19)
        return false;
    const char16_t *t = text.utf16();
    if (t[4] != u'-' || t[7] != u'-' || t[10] != u' ' || t[13] != u':' || t[16] != u':')
        return false;
    const int century = twoDigits(t), yy = twoDigits(t + 2);
    f->month = twoDigits(t + 5);
    f->day = twoDigits(t + 8);
    f->hour = twoDigits(t + 11);
    f->minute = twoDigits(t + 14);
    f->second = twoDigits(t + 17);
    if (century < 0 || yy < 0 || f->month < 1 || f->month > 12 || f->day < 1 || f->hour < 0 || f->hour > 23 ||
        f->minute < 0 || f->minute > 59 || f->second < 0 || f->second > 59)
        return false;
    f->year = century * 100 + yy;
    // The proleptic Gregorian calendar of QDate, from year 1.
    return f->year >= 1 && f->day <= daysInMonth(f->year, f->month);
}

std::optional<QDateTime> DateTimeText::Parse(QStringView text) {
    Fields f;
    if (!ReadFields(text, &f))
        return std::nullopt;
    QDateTime dt(QDate(f.year, f.month, f.day), QTime(f.hour, f.minute, f.second));
    if (!dt.isValid())
        return std::nullopt;
    return dt;
}

} // namespace todo
