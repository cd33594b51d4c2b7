#pragma once

#include <QDate>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>

#include "reports/day_report.h"
#include "reports/report_screen.h"

namespace reports {

// The quick report ("Scene1"): a one-page report of one day that fills itself from the stored
// to-dos and the work items file (both read only), with a note of the user's own. The note is kept
// per day in the preference store ("QuickReport_Note_" + yyyy-MM-dd) whenever its field ends an
// edit, another day is picked or the screen is left. Saved, shared and written as PDF as the
// report screen is.
class QuickReport : public ReportScreen {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *noteField MEMBER noteField NOTIFY noteFieldChanged)
    Q_PROPERTY(QString dayText READ dayText NOTIFY reportChanged)
    // The day shown, for the date picker to open on (month 1-12).
    Q_PROPERTY(int dayYear READ dayYear NOTIFY reportChanged)
    Q_PROPERTY(int dayMonth READ dayMonth NOTIFY reportChanged)
    Q_PROPERTY(QVariantList todos READ todos NOTIFY reportChanged)
    Q_PROPERTY(QVariantList done READ done NOTIFY reportChanged)
    Q_PROPERTY(QVariantList open READ open NOTIFY reportChanged)
    Q_PROPERTY(int moreDone READ moreDone NOTIFY reportChanged)
    Q_PROPERTY(int moreOpen READ moreOpen NOTIFY reportChanged)
    Q_PROPERTY(int moreTodos READ moreTodos NOTIFY reportChanged)
    // False for an earlier day on which the report was never opened: its work items are unknown.
    Q_PROPERTY(bool itemsRecorded READ itemsRecorded NOTIFY reportChanged)
    QML_ELEMENT

public:
    static constexpr const char *kNoteKeyPrefix = "QuickReport_Note_";
    // Rows per work item list on the page; the rest are counted ("+ 3 more").
    static constexpr int kShownItems = 10;
    // To-do rows on the page; a busier day says how many more it has.
    static constexpr int kShownTodos = 12;

    using ReportScreen::ReportScreen;

    QPointer<QQuickItem> noteField;

    QDate day() const { return m_report.day; }
    QString dayText() const;
    int dayYear() const { return m_report.day.year(); }
    int dayMonth() const { return m_report.day.month(); }
    QVariantList todos() const;
    QVariantList done() const;
    QVariantList open() const;
    int moreDone() const { return std::max(0, int(m_report.done.size()) - kShownItems); }
    int moreOpen() const { return std::max(0, int(m_report.open.size()) - kShownItems); }
    int moreTodos() const { return std::max(0, int(m_report.todos.size()) - kShownTodos); }
    bool itemsRecorded() const { return m_report.itemsRecorded; }

    // month 1-12.
    Q_INVOKABLE void pickDay(int year, int month, int day);
    Q_INVOKABLE void storeNote();
    Q_INVOKABLE void refresh();

    static QString noteKey(const QDate &day);

signals:
    void noteFieldChanged();
    void reportChanged();

protected:
    void Start() override;
    void OnDestroy() override;
    QString documentTitle() const override;

private:
    void show(const QDate &day);
    DayReport m_report;
};

} // namespace reports
