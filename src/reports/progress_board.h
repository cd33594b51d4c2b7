#pragma once

#include <QVariantList>

#include "reports/progress_summary.h"
#include "toolkit/behaviour.h"

namespace reports {

// The "Progress" screen's content: work items done and open per work type and per tag, the to-dos
// overdue and due this week, and the last 14 nights of the sleep log. Read when the screen starts
// and on refresh; nothing is written.
class ProgressBoard : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(int itemsDone READ itemsDone NOTIFY summaryChanged)
    Q_PROPERTY(int itemsOpen READ itemsOpen NOTIFY summaryChanged)
    Q_PROPERTY(QVariantList workTypes READ workTypes NOTIFY summaryChanged)
    Q_PROPERTY(QVariantList tags READ tags NOTIFY summaryChanged)
    Q_PROPERTY(QVariantList overdue READ overdue NOTIFY summaryChanged)
    Q_PROPERTY(QVariantList dueThisWeek READ dueThisWeek NOTIFY summaryChanged)
    Q_PROPERTY(QVariantList nights READ nights NOTIFY summaryChanged)
    Q_PROPERTY(double maxNightHours READ maxNightHours NOTIFY summaryChanged)
    QML_ELEMENT

public:
    // To-do rows shown per list; the page says how many more there are.
    static constexpr int kShownTodos = 8;

    using Behaviour::Behaviour;

    int itemsDone() const { return m_summary.itemsDone; }
    int itemsOpen() const { return m_summary.itemsOpen; }
    QVariantList workTypes() const;
    QVariantList tags() const;
    QVariantList overdue() const;
    QVariantList dueThisWeek() const;
    QVariantList nights() const;
    double maxNightHours() const { return m_summary.maxNightHours(); }

    Q_INVOKABLE void refresh();

signals:
    void summaryChanged();

protected:
    void Start() override { refresh(); }

private:
    ProgressSummary m_summary;
};

} // namespace reports
