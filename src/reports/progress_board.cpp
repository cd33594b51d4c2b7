// The progress screen: work items, to-dos and nights summed from the stores.
#include "reports/progress_board.h"

#include <QLocale>

#include "toolkit/wall_clock.h"

namespace reports {

namespace {
// Turns the counts into maps that QML can read by key, in the order of the list given.
QVariantList counts(const std::vector<ProgressSummary::Count> &list) {
    QVariantList out;
    for (const auto &c : list)
        out.push_back(QVariantMap{{QStringLiteral("name"), c.name},
                                  {QStringLiteral("done"), c.done},
                                  {QStringLiteral("open"), c.open}});
    return out;
}

QVariantList todoRows(const std::vector<TodoLine> &list, int limit) {
    QVariantList out;
    const QLocale locale;
    // The row text is made with the default locale, so day and month names follow the user's
    // language.
    for (int i = 0; i < int(list.size()) && i < limit; ++i) {
        const auto &t = list[std::size_t(i)];
        out.push_back(QVariantMap{
            {QStringLiteral("id"), t.id},
            {QStringLiteral("when"), locale.toString(t.time, QStringLiteral("ddd dd MMM, HH:mm"))},
            {QStringLiteral("title"), t.title}});
    }
    // The cut is made visible by one extra row: 11 to-dos with a limit of 8 give eight rows and
    // then "+ 3 more". That row has id 0 and no time, as it stands for no single to-do.
    if (int(list.size()) > limit)
        out.push_back(
            QVariantMap{{QStringLiteral("id"), 0},
                        {QStringLiteral("when"), QString()},
                        {QStringLiteral("title"), QObject::tr("+ %1 more").arg(int(list.size()) - limit)}});
    return out;
}
} // namespace

QVariantList ProgressBoard::workTypes() const {
    return counts(m_summary.byWorkType);
}
QVariantList ProgressBoard::tags() const {
    return counts(m_summary.byTag);
}
QVariantList ProgressBoard::overdue() const {
    return todoRows(m_summary.overdue, kShownTodos);
}
QVariantList ProgressBoard::dueThisWeek() const {
    return todoRows(m_summary.dueThisWeek, kShownTodos);
}

// Each night carries the two-digit day as its label and the full ISO date beside it, since a label
// such as "05" does not tell the month.
QVariantList ProgressBoard::nights() const {
    QVariantList out;
    const QLocale locale;
    for (const auto &n : m_summary.nights)
        out.push_back(QVariantMap{{QStringLiteral("label"), locale.toString(n.date, QStringLiteral("dd"))},
                                  {QStringLiteral("date"), n.date.toString(Qt::ISODate)},
                                  {QStringLiteral("hours"), n.hours},
                                  {QStringLiteral("sleeps"), n.sleeps}});
    return out;
}

void ProgressBoard::refresh() {
    // The whole summary is replaced before the one signal that all the properties share, so
    // bindings never mix figures from two moments.
    m_summary = ProgressSummary::load(toolkit::WallClock::now());
    emit summaryChanged();
}

} // namespace reports
