/*
 * Converts between clock times and the millisecond texts that records keep, and orders records by
 * start. Reading goes from parseMilliseconds, which accepts either decimal separator, through the
 * rounding and range check of toDateTime to ticks; toDateTimeMil goes the other way. Text that
 * cannot be read raises RecordError, and an empty "not set" text counts as such.
 */
#include "tracking/record.h"

#include <charconv>
#include <cmath>

#include <QLocale>

namespace tracking {
namespace {

// 9999-12-31 23:59:59.999, the last whole millisecond of the clock.
constexpr double kMaxMilliseconds = double(DateTime::MaxTicks / TimeSpan::TicksPerMillisecond);

// Keeps error messages short: a text of 50 bytes is shown as its first 40 followed by "...".
std::string quoted(std::string_view text) {
    std::string s;
    s.reserve(text.size() + 2);
    s += '"';
    s.append(text.substr(0, 40));
    if (text.size() > 40)
        s += "...";
    s += '"';
    return s;
}

} // namespace

Record::Record(std::int32_t id, std::string startMil, std::string endMil, std::string hint)
    : id(id), startMil(std::move(startMil)), endMil(std::move(endMil)), hint(std::move(hint)) {}

Record Record::NewTimeRecord() {
    Record r;
    r.SetStartDate(Clock::now());
    r.SetEndDate(Clock::now());
    return r;
}

double Record::parseMilliseconds(std::string_view text) {
    std::string_view s = text;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are removed
    // beforehand.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    // Either decimal separator: the text may have been written under another number format.
    char buffer[64];
    if (s.empty() || s.size() >= sizeof buffer)
        throw RecordError("time text " + quoted(text) + " is not a number");
    // "1,5" is read as 1.5. Grouped digits are not supported: "1,234.5" becomes "1.234.5", where
    // parsing stops at the second point and the text is refused.
    for (std::size_t i = 0; i < s.size(); ++i)
        buffer[i] = s[i] == ',' ? '.' : s[i];
    double value = 0;
    const auto [end, ec] = std::from_chars(buffer, buffer + s.size(), value, std::chars_format::general);
    // The end check refuses trailing characters as in "12abc"; isfinite refuses "inf" and "nan",
    // which from_chars reads as numbers.
    if (ec != std::errc() || end != buffer + s.size() || !std::isfinite(value))
        throw RecordError("time text " + quoted(text) + " is not a number");
    return value;
}

DateTime Record::toDateTime(std::string_view miliSec) {
    const double ms = std::round(parseMilliseconds(miliSec)); // halves away from zero
    // Checked after rounding: -0.4 becomes zero and passes, -0.5 becomes -1 and throws. It must
    // precede the cast, since converting a double outside the int64 range is undefined.
    if (!(ms >= 0 && ms <= kMaxMilliseconds))
        throw RecordError("time text " + quoted(miliSec) + " lies outside the years 1 to 9999");
    return {std::int64_t(ms) * TimeSpan::TicksPerMillisecond};
}

std::string Record::toDateTimeMil(DateTime dateTime) {
    const double ms = TimeSpan{dateTime.ticks}.TotalMilliseconds();
    char buffer[64];
    // Times of this century have 14 digits before the point, so 15 significant digits leave one
    // decimal and finer ticks are rounded away.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, ms, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    if (const auto dot = text.find('.'); dot != std::string::npos) {
        const QString point = QLocale().decimalPoint();
        if (point != QLatin1String("."))
            text.replace(dot, 1, point.toStdString());
    }
    return text;
}

int Record::CompareTo(const Record &obj) const {
    // Compares numbers, not texts, because "9" would sort after "10" as text. Starts of 200 and
    // 100 give -1, which puts the later one first.
    const double a = parseMilliseconds(startMil);
    const double b = parseMilliseconds(obj.startMil);
    return a > b ? -1 : (a < b ? 1 : 0);
}

} // namespace tracking
