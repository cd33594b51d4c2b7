#pragma once

#include <QPointer>
#include <QQuickItem>

#include "reports/report_screen.h"

namespace reports {

// The report screen ("MYReport"): the user types a title and a note into myTitle and myNote; at the
// end of an edit the text moves onto the page's labels (title, note; Qt Quick shapes right-to-left
// and CJK text) and the field gets out of the way; a tap on a label opens its field again. Asks
// for an interstitial when it starts; the back key shows it and returns to "Start" — after asking
// first (discardDialog, "Discard this report?") when the report holds typed text or pictures. A
// back key that a picker, that question or a field being typed into takes is not the screen's.
class ControlReport : public ReportScreen {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *myTitle MEMBER myTitle NOTIFY fieldsChanged)
    Q_PROPERTY(QQuickItem *myNote MEMBER myNote NOTIFY fieldsChanged)
    Q_PROPERTY(QQuickItem *title MEMBER title NOTIFY fieldsChanged)
    Q_PROPERTY(QQuickItem *note MEMBER note NOTIFY fieldsChanged)
    Q_PROPERTY(QQuickItem *discardDialog MEMBER discardDialog NOTIFY fieldsChanged)
    QML_ELEMENT

public:
    static constexpr const char *kDiscardQuestion = "Discard this report?";

    using ReportScreen::ReportScreen;

    QPointer<QQuickItem> myTitle;
    QPointer<QQuickItem> myNote;
    QPointer<QQuickItem> title;
    QPointer<QQuickItem> note;
    QPointer<QQuickItem> discardDialog;

    Q_INVOKABLE void metitle();
    Q_INVOKABLE void meNote();
    // A tap on the title or note on the page: its field opens again with the text in it.
    Q_INVOKABLE void editTitle();
    Q_INVOKABLE void editNote();
    // Loads "MYReport" afresh, discarding the current report.
    Q_INVOKABLE void loadnewReport();
    // The back key's action, for the header's back button: the interstitial, then "Start"; asks
    // first when there is something to lose.
    Q_INVOKABLE void goBack();
    // Whether the report holds typed text or pictures.
    bool hasContent() const;

signals:
    void fieldsChanged();

protected:
    void Start() override;
    void Update() override;
    QString documentTitle() const override;
    void commitEdits() override;

private:
    void leave();
    // True when a picker, the question or a focused field takes this back press (and acts on it).
    bool backKeyTaken();
};

} // namespace reports
