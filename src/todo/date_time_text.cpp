#include "todo/date_time_text.h"

namespace todo {
namespace {

// Digits of text[from, from + count), or -1 when any of them is not an ASCII digit.
int digits(QStringView text, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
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

std::optional<QDateTime> DateTimeText::Parse(QStringView text) {
    // yyyy-MM-dd HH:mm:ss
    // 0123456789012345678
    if (text.size() != 19 || text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u' ' ||
        text.at(13) != u':' || text.at(16) != u':')
        return std::nullopt;
    const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (year < 1 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    QDateTime dt(date, time);
    if (!dt.isValid())
        return std::nullopt;
    return dt;
}

} // namespace todo
