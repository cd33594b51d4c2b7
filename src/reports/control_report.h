#pragma once

#include <QPointer>
#include <QQuickItem>

#include "reports/report_screen.h"

namespace reports {

// The report screen ("MYReport"): the user types a title and a note into myTitle and myNote; at the
// end of an edit the text moves onto the page's labels (title, note; Qt Quick shapes right-to-left
// and CJK text) and the field gets out of the way. Asks for an interstitial when it starts; the back
// key shows it and returns to "Start".
class ControlReport : public ReportScreen {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *myTitle MEMBER myTitle NOTIFY fieldsChanged)
    Q_PROPERTY(QQuickItem *myNote MEMBER myNote NOTIFY fieldsChanged)
    Q_PROPERTY(QQuickItem *title MEMBER title NOTIFY fieldsChanged)
    Q_PROPERTY(QQuickItem *note MEMBER note NOTIFY fieldsChanged)
    QML_ELEMENT

public:
    using ReportScreen::ReportScreen;

    QPointer<QQuickItem> myTitle;
    QPointer<QQuickItem> myNote;
    QPointer<QQuickItem> title;
    QPointer<QQuickItem> note;

    Q_INVOKABLE void metitle();
    Q_INVOKABLE void meNote();
    // Loads "MYReport" afresh, discarding the current report.
    Q_INVOKABLE void loadnewReport();
    // The back key's action, for the header's back button: the interstitial, then "Start".
    Q_INVOKABLE void goBack();

signals:
    void fieldsChanged();

protected:
    void Start() override;
    void Update() override;
    QString documentTitle() const override;
    void commitEdits() override;
};

} // namespace reports
