#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>

#include "platform/media/gallery.h"
#include "platform/media/photo_metadata.h"
#include "reports/report_page.h"
#include "toolkit/behaviour.h"

namespace reports {

// What the report screens share: the capture of the whole window at the end of a frame with the
// editing controls (uidrawcanvas) and the window's own overlays hidden for that frame, the
// gallery save, the share and the PDF. status (a text label, optional) tells the user how a save
// or share went. A page taller than the window scrolls in pageFlick (a Flickable); its capture
// then holds the whole page, as the window would show it were it tall enough.
// The page carries a stamp (stampText: the time and the position of the app's location service),
// written into the saved PNG's EXIF and XMP and into the PDF's metadata; the "Report_Stamp"
// preference turns it off.
class ReportScreen : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *uidrawcanvas MEMBER uidrawcanvas NOTIFY changed)
    Q_PROPERTY(QQuickItem *status MEMBER status NOTIFY changed)
    // The report page that the PDF draws (the screen's root item when not set).
    Q_PROPERTY(QQuickItem *reportPage MEMBER reportPage NOTIFY changed)
    Q_PROPERTY(QQuickItem *pageFlick MEMBER pageFlick NOTIFY changed)
    Q_PROPERTY(bool capturing READ capturing NOTIFY capturingChanged)
    Q_PROPERTY(bool stampEnabled READ stampEnabled WRITE setStampEnabled NOTIFY stampChanged)
    Q_PROPERTY(QString stampText READ stampText NOTIFY stampChanged)
    QML_ANONYMOUS

public:
    // Desired accuracy and update distance asked of the location service, metres.
    static constexpr double kStampAccuracy = 10;
    static constexpr double kStampDistance = 1;
    // Items of the window (not of the scene) carrying this property as true are hidden while a
    // capture is taken, as the editing controls are.
    static constexpr const char *kHideWhileCapturing = "hideWhileCapturing";

    using Behaviour::Behaviour;

    QPointer<QQuickItem> uidrawcanvas;
    QPointer<QQuickItem> status;
    QPointer<QQuickItem> reportPage;
    QPointer<QQuickItem> pageFlick;

    Q_INVOKABLE void savemyreport();
    Q_INVOKABLE void sharemyreport();
    // Writes the report page as a one-page PDF into the album, beside the pictures.
    Q_INVOKABLE void savemypdf();

    bool capturing() const { return m_capturing; }
    bool stampEnabled() const;
    void setStampEnabled(bool on);
    QString stampText() const { return m_stampText; }
    // The stamp now: the clock's time and, while the stamp is on and the location service has a
    // fix, the position.
    platform::PhotoStamp stamp() const;

    // The window as it is drawn now, full width and height, 24-bit RGB without alpha; with flick
    // (a Flickable) scrolled, the window as it would be drawn were it tall enough for all of its
    // content.
    static QImage captureScreen(QQuickItem *flick = nullptr);
    // The page's texts, pictures and boxes as drawn, back to front, the controls layer left out.
    static ReportPage describePage(QQuickItem *page, QQuickItem *leaveOut);
    // The capture PNG-encoded with the stamp in its metadata (the bare PNG when exiv2 fails).
    static QByteArray encodePng(const QImage &image, const platform::PhotoStamp &stamp);

signals:
    void changed();
    void capturingChanged();
    void stampChanged();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    toolkit::Task TakeScreenshotAndSave();
    toolkit::Task TakeScreenshotAndShare();
    void setStatus(const QString &text);
    // The PDF document's title.
    virtual QString documentTitle() const;
    // Puts text still being typed onto the page before it is captured.
    virtual void commitEdits() {}
    void setControlsShown(bool shown);

private:
    void refreshStamp();
    bool m_capturing = false;
    bool m_startedLocation = false;
    QString m_stampText;
    double m_stampRefreshed = -1; // unscaled seconds
    std::vector<QPointer<QQuickItem>> m_hiddenOverlays;
};

} // namespace reports
