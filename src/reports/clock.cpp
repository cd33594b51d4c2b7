/*
 * Writes a single wall-clock reading to both text items, so time and date cannot disagree when
 * midnight passes between them.
 */
#include "reports/clock.h"

#include <QLocale>

#include "reports/report_names.h"
#include "shell/item_text.h"
#include "toolkit/wall_clock.h"

namespace reports {

void Clock::Update() {
    const QDateTime t = toolkit::WallClock::now();
    shell::ItemText::set(clockText, QLocale().toString(t.time(), QStringLiteral("HH:mm:ss")));
    shell::ItemText::set(dateText, ReportNames::dateText(t.date()));
}

} // namespace reports
