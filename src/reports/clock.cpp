#include "reports/clock.h"

#include <QLocale>

#include "reports/report_names.h"
#include "shell/item_text.h"
#include "toolkit/wall_clock.h"

namespace reports {

void Clock::setNow(std::function<QDateTime()> now) {
    toolkit::WallClock::setNow(std::move(now));
}

QDateTime Clock::now() {
    return toolkit::WallClock::now();
}

void Clock::Update() {
    const QDateTime t = now();
    shell::ItemText::set(clockText, QLocale().toString(t.time(), QStringLiteral("HH:mm:ss")));
    shell::ItemText::set(dateText, ReportNames::dateText(t.date()));
}

} // namespace reports
