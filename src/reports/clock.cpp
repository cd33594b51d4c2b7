#include "reports/clock.h"

#include <QLocale>

#include "reports/report_names.h"
#include "shell/item_text.h"

namespace reports {

namespace {
std::function<QDateTime()> &source() {
    static std::function<QDateTime()> s;
    return s;
}
} // namespace

void Clock::setNow(std::function<QDateTime()> now) {
    source() = std::move(now);
}

QDateTime Clock::now() {
    return source() ? source()() : QDateTime::currentDateTime();
}

void Clock::Update() {
    const QDateTime t = now();
    shell::ItemText::set(clockText, QLocale().toString(t.time(), QStringLiteral("HH:mm:ss")));
    shell::ItemText::set(dateText, ReportNames::dateText(t.date()));
}

} // namespace reports
