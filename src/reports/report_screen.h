#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>

#include "platform/media/gallery.h"
#include "reports/report_page.h"
#include "toolkit/behaviour.h"

namespace reports {

// What the report screens share: the capture of the whole window at the end of a frame with the
// editing controls (uidrawcanvas) hidden for that frame, the gallery save, the share and the PDF.
// status (a text label, optional) tells the user how a save or share went.
class ReportScreen : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *uidrawcanvas MEMBER uidrawcanvas NOTIFY changed)
    Q_PROPERTY(QQuickItem *status MEMBER status NOTIFY changed)
    // The report page that the PDF draws (the screen's root item when not set).
    Q_PROPERTY(QQuickItem *reportPage MEMBER reportPage NOTIFY changed)
    Q_PROPERTY(bool capturing READ capturing NOTIFY capturingChanged)
    QML_ANONYMOUS

public:
    using Behaviour::Behaviour;

    QPointer<QQuickItem> uidrawcanvas;
    QPointer<QQuickItem> status;
    QPointer<QQuickItem> reportPage;

    Q_INVOKABLE void savemyreport();
    Q_INVOKABLE void sharemyreport();
    // Writes the report page as a one-page PDF into the album, beside the pictures.
    Q_INVOKABLE void savemypdf();

    bool capturing() const { return m_capturing; }

    // The window as it is drawn now, full width and height, 24-bit RGB without alpha.
    static QImage captureScreen();
    // The page's texts, pictures and boxes as drawn, the controls layer left out.
    static ReportPage describePage(QQuickItem *page, QQuickItem *leaveOut);

signals:
    void changed();
    void capturingChanged();

protected:
    toolkit::Task TakeScreenshotAndSave();
    toolkit::Task TakeScreenshotAndShare();
    void setStatus(const QString &text);
    // The PDF document's title.
    virtual QString documentTitle() const;
    // Puts text still being typed onto the page before it is captured.
    virtual void commitEdits() {}
    void setControlsShown(bool shown);

private:
    bool m_capturing = false;
};

} // namespace reports
