#include "reports/clock.h"

#include <QLocale>

#include "reports/report_names.h"

namespace reports {

namespace {
std::function<QDateTime()> &source() {
    static std::function<QDateTime()> s;
    return s;
}

void setText(QQuickItem *label, const QString &text) {
    if (label && label->property("text").toString() != text)
        label->setProperty("text", text);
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
    setText(clockText, QLocale().toString(t.time(), QStringLiteral("HH:mm:ss")));
    setText(dateText, ReportNames::dateText(t.date()));
}

} // namespace reports
