// The quick report: one day's to-dos and work items with a note, on one page.
#include "reports/quick_report.h"

#include <QLocale>

#include "platform/platform.h"
#include "toolkit/wall_clock.h"
#include "reports/report_names.h"
#include "shell/item_text.h"
#include "toolkit/log.h"

namespace reports {

namespace {
QVariantList lines(const std::vector<WorkLine> &items, int limit) {
    QVariantList out;
    for (int i = 0; i < int(items.size()) && i < limit; ++i)
        out.push_back(QVariantMap{{QStringLiteral("name"), items[std::size_t(i)].name},
                                  {QStringLiteral("caption"), items[std::size_t(i)].caption}});
    return out;
}
} // namespace

// Each day has its own key, so notes of different days do not overwrite each other.
QString QuickReport::noteKey(const QDate &day) {
    return QString::fromLatin1(kNoteKeyPrefix) + day.toString(Qt::ISODate);
}

void QuickReport::Start() {
    ReportScreen::Start();
    show(toolkit::WallClock::now().date());
}

void QuickReport::OnDestroy() {
    // The last note is stored here, as no change of day follows that would do it.
    storeNote();
    ReportScreen::OnDestroy();
}

QString QuickReport::dayText() const {
    // Until a day has been shown the report's date is invalid, and the text is empty.
    return m_report.day.isValid() ? QLocale().toString(m_report.day, QStringLiteral("dddd, dd MMMM yyyy"))
                                  : QString();
}

QVariantList QuickReport::todos() const {
    QVariantList out;
    for (std::size_t i = 0; i < m_report.todos.size() && i < std::size_t(kShownTodos); ++i) {
        const TodoLine &t = m_report.todos[i];
        out.push_back(
            QVariantMap{{QStringLiteral("id"), t.id},
                        {QStringLiteral("time"), QLocale().toString(t.time.time(), QStringLiteral("HH:mm"))},
                        {QStringLiteral("title"), t.title}});
    }
    return out;
}

QVariantList QuickReport::done() const {
    return lines(m_report.done, kShownItems);
}
QVariantList QuickReport::open() const {
    return lines(m_report.open, kShownItems);
}

void QuickReport::pickDay(int year, int month, int day) {
    // An impossible date such as 31 April is refused here, and the page stays on its current day
    // with the note untouched.
    const QDate picked(year, month, day);
    if (!picked.isValid()) {
        toolkit::Log::warning(
            QStringLiteral("Quick report: no such day %1-%2-%3").arg(year).arg(month).arg(day));
        return;
    }
    // The note has to be stored before show, which replaces both the day that its key is made from
    // and the text in the field.
    storeNote();
    show(picked);
}

void QuickReport::refresh() {
    // Today stands in as long as no day has been shown.
    show(m_report.day.isValid() ? m_report.day : toolkit::WallClock::now().date());
}

void QuickReport::show(const QDate &day) {
    // Today is asked for anew each time, so a page left open past midnight treats its day as a
    // past one on the next load.
    m_report = DayReport::load(day, toolkit::WallClock::now().date());
    if (noteField) {
        auto *p = platform::Platform::instance();
        // The field is set even when the day has no note; otherwise the previous day's text would
        // stay and be stored under this day.
        noteField->setProperty("text", p ? p->prefs().getString(noteKey(day)) : QString());
    }
    emit reportChanged();
}

void QuickReport::storeNote() {
    auto *p = platform::Platform::instance();
    // Without a valid day there is no key to store under.
    if (!p || !noteField || !m_report.day.isValid())
        return;
    const QString key = noteKey(m_report.day);
    const QString text = shell::ItemText::get(noteField);
    if (text == p->prefs().getString(key))
        return;
    // Clearing the note removes its key, so days without a note leave no empty entries in the
    // store.
    const bool stored = text.isEmpty() ? p->prefs().deleteKey(key) : p->prefs().setString(key, text);
    if (!stored)
        toolkit::Log::warning(QStringLiteral("Quick report: the note of %1 could not be stored")
                                  .arg(m_report.day.toString(Qt::ISODate)));
}

QString QuickReport::documentTitle() const {
    return tr("Quick report %1").arg(ReportNames::dateText(m_report.day));
}

} // namespace reports
