// Capture, gallery save, share and PDF shared by the report screens.
#include "reports/report_screen.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QQuickWindow>

#include "platform/location/location_service.h"
#include "platform/media/media.h"
#include "platform/media/share_sheet.h"
#include "platform/platform.h"
#include "platform/text_file.h"
#include "toolkit/wall_clock.h"
#include "reports/report_names.h"
#include "reports/report_stamp.h"
#include "reports/rounded_image.h"
#include "toolkit/engine.h"
#include "toolkit/frame_time.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"

using toolkit::Log;

namespace reports {

namespace {
// Without a platform instance this counts as a desktop, so the gallery picture gets its ".png"
// extension.
bool isPhone() {
    auto *p = platform::Platform::instance();
    return p && p->isPhone();
}

QString cacheFolder() {
    auto *p = platform::Platform::instance();
    return p ? p->folders().temporaryCachePath : QDir::tempPath();
}

QString text(const QVariant &v) {
    return v.toString();
}
} // namespace

void ReportScreen::setStatus(const QString &message) {
    if (status)
        status->setProperty("text", message);
}

// Each call with false needs a later call with true on every way out, or the controls and overlays
// stay hidden. Only overlays visible at that moment are hidden and remembered, so showing again
// doesn't reveal one that was already hidden for another reason.
void ReportScreen::setControlsShown(bool shown) {
    toolkit::Objects::setActive(uidrawcanvas, shown);
    // The window's own overlays (the storage banner) are no part of the report either.
    if (!shown) {
        auto *engine = toolkit::Engine::instance();
        if (QQuickWindow *window = engine ? engine->window() : nullptr)
            for (QQuickItem *overlay : window->contentItem()->childItems())
                if (overlay->isVisible() && overlay->property(kHideWhileCapturing).toBool()) {
                    overlay->setVisible(false);
                    m_hiddenOverlays.emplace_back(overlay);
                }
    } else {
        // The exchange empties the list first, so a repeated call with true finds nothing left to
        // show. An overlay destroyed in the meantime reads as null and is skipped.
        for (const auto &overlay : std::exchange(m_hiddenOverlays, {}))
            if (overlay)
                overlay->setVisible(true);
    }
    m_capturing = !shown;
    emit capturingChanged();
}

// Only the exact text "False" turns the stamp off; any other stored text, or having no platform,
// leaves it on.
bool ReportScreen::stampEnabled() const {
    auto *p = platform::Platform::instance();
    return !p ||
           p->prefs().getString(QString::fromLatin1(ReportStamp::kSettingKey)) != QLatin1String("False");
}

void ReportScreen::setStampEnabled(bool on) {
    auto *p = platform::Platform::instance();
    if (!p || on == stampEnabled())
        return;
    // A failed write is reported, but the refresh below still reads the setting back through
    // stampEnabled, so the stamp text follows the store and not the requested value.
    if (!p->prefs().setString(QString::fromLatin1(ReportStamp::kSettingKey),
                              on ? QStringLiteral("True") : QStringLiteral("False")))
        setStatus(tr("Not saved"));
    // A service that is already in use is left alone. m_startedLocation records that this screen
    // did the starting, so OnDestroy stops only what was started here; turning the stamp off
    // doesn't stop it.
    if (on && !m_startedLocation &&
        platform::Locations::service().status() == platform::LocationService::Status::Stopped) {
        platform::Locations::service().Start(kStampAccuracy, kStampDistance);
        m_startedLocation = true;
    }
    refreshStamp();
}

// Time and title are filled in whatever the setting; only the place depends on it. The place also
// needs a running service and a fix with a timestamp above 0, so a service still starting up gives
// a stamp without one.
platform::PhotoStamp ReportScreen::stamp() const {
    platform::PhotoStamp s;
    s.time = toolkit::WallClock::now();
    s.title = documentTitle();
    if (!stampEnabled())
        return s;
    auto &location = platform::Locations::service();
    const platform::LocationFix fix = location.lastData();
    if (location.status() == platform::LocationService::Status::Running && fix.timestamp > 0) {
        platform::PhotoStamp::Place place;
        place.latitude = fix.latitude;
        place.longitude = fix.longitude;
        // An altitude of exactly 0 and an accuracy of 0 or less count as unknown and leave their
        // fields unset.
        if (fix.altitude != 0)
            place.altitude = fix.altitude;
        if (fix.horizontalAccuracy > 0)
            place.accuracy = fix.horizontalAccuracy;
        s.place = place;
    }
    return s;
}

void ReportScreen::refreshStamp() {
    m_stampRefreshed = toolkit::Time::unscaledTime();
    const QString text = stampEnabled() ? ReportStamp::text(stamp()) : QString();
    // The signal goes out only for a changed text, so the refresh each second doesn't make
    // bindings re-evaluate while the text stays the same.
    if (text != m_stampText) {
        m_stampText = text;
        emit stampChanged();
    }
}

// An override has to call this one, or the location service isn't started for a stamp that was
// already on.
void ReportScreen::Start() {
    if (stampEnabled() &&
        platform::Locations::service().status() == platform::LocationService::Status::Stopped) {
        platform::Locations::service().Start(kStampAccuracy, kStampDistance);
        m_startedLocation = true;
    }
    refreshStamp();
}

void ReportScreen::Update() {
    // The stamp shows minutes; a second is often enough to follow the clock and the fix.
    if (toolkit::Time::unscaledTime() - m_stampRefreshed >= 1)
        refreshStamp();
}

// An override has to call this one too, or a service started by this screen keeps running after
// it.
void ReportScreen::OnDestroy() {
    if (m_startedLocation)
        platform::Locations::service().Stop();
}

// A null image or a failed encoding gives an empty array, which TakeScreenshotAndShare reports as
// a failed capture.
QByteArray ReportScreen::encodePng(const QImage &image, const platform::PhotoStamp &stamp) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return {};
    // The metadata goes into a copy, so a write that fails partway can't spoil the plain PNG
    // returned in its place.
    QByteArray stamped = png;
    QString error;
    if (!platform::PhotoMetadata::write(stamped, stamp, &error)) {
        Log::warning(QStringLiteral("The report's time and position could not be written: ") + error);
        return png;
    }
    return stamped;
}

QString ReportScreen::documentTitle() const {
    return ReportNames::galleryName(toolkit::WallClock::now().date());
}

QImage ReportScreen::captureScreen(QQuickItem *flick) {
    auto *engine = toolkit::Engine::instance();
    QQuickWindow *window = engine ? engine->window() : nullptr;
    if (!window)
        return {};
    auto grab = [window] { return window->grabWindow().convertToFormat(QImage::Format_RGB888); };
    // A drawing lays the page out first: its height is read as it is drawn.
    QImage shown = grab();
    const qreal contentHeight = flick ? flick->property("contentHeight").toReal() : 0;
    const qreal viewHeight = flick ? flick->height() : 0;
    // The half pixel of slack keeps a rounding difference from starting a scrolled capture. A view
    // height of 0 would keep the loop below from advancing, and a window height of 0 would be
    // divided by.
    if (!flick || contentHeight <= viewHeight + 0.5 || viewHeight < 1 || window->height() <= 0)
        return shown;

    // The page is taller than its view: scroll it a view at a time and lay the views one under
    // the other, between what the window shows above and below the view.
    const qreal savedY = flick->property("contentY").toReal();
    // A Flickable's content may begin at an originY other than 0, so the scroll positions below
    // are offsets from it.
    const qreal originY = flick->property("originY").toReal();
    flick->setProperty("contentY", originY);
    QImage first = grab();
    const qreal ratio = qreal(first.height()) / window->height(); // device pixels per pixel
    const QRectF view = flick->mapRectToScene(QRectF(0, 0, flick->width(), viewHeight));
    auto px = [ratio](qreal v) { return int(std::lround(v * ratio)); };
    // For a window 800 high with a view from 100 to 700 and content 1500 high, at ratio 1, top is
    // 100, bottom 700 and extra 900, giving an image 1700 high.
    const int top = px(view.top()), bottom = px(view.top() + viewHeight),
              extra = px(contentHeight - viewHeight);
    QImage out(first.width(), first.height() + extra, QImage::Format_RGB888);
    out.fill(ReportPage::kPaper);
    QPainter painter(&out);
    // The first grab supplies all rows above the view and the first viewful, up to bottom.
    painter.drawImage(QPoint(0, 0), first, QRect(0, 0, first.width(), bottom));
    QImage last = first;
    for (qreal offset = viewHeight; offset < contentHeight; offset += viewHeight) {
        // The last view can't scroll past the end of the content, so it overlaps rows already
        // drawn, and from skips them. In the example, offset 600 copies rows 100 to 700 to 700;
        // offset 1200 scrolls only to 900, so from is 400 and the 300 rows left go to 1300.
        const qreal y = std::min(offset, contentHeight - viewHeight);
        flick->setProperty("contentY", originY + y);
        last = grab();
        const int from = top + px(offset - y);
        const int rows = std::min(bottom, top + px(contentHeight - y)) - from;
        painter.drawImage(QPoint(0, top + px(offset)), last, QRect(0, from, last.width(), rows));
    }
    // What the window shows below the view moves down by extra: in the example, rows 700 to 800
    // land at 1600 and end the image at 1700.
    painter.drawImage(QPoint(0, bottom + extra), last,
                      QRect(0, bottom, last.width(), last.height() - bottom));
    painter.end();
    // The user's scroll position is put back here; a return between the first scroll and this line
    // would leave the page moved.
    flick->setProperty("contentY", savedY);
    return out;
}

// Typed text is committed before the controls go, so that the capture can show it. The coroutine
// waits for the end of the frame and brings the controls back itself.
void ReportScreen::savemyreport() {
    commitEdits();
    setControlsShown(false);
    StartCoroutine(TakeScreenshotAndSave());
}

void ReportScreen::sharemyreport() {
    commitEdits();
    setControlsShown(false);
    StartCoroutine(TakeScreenshotAndShare());
}

toolkit::Task ReportScreen::TakeScreenshotAndSave() {
    co_await toolkit::EndOfFrame{};
    QImage image = captureScreen(pageFlick);
    const QByteArray png = encodePng(image, stamp());
    const QString name = ReportNames::galleryName(toolkit::WallClock::now().date());
    // The returned permission is only logged; the user learns the outcome from the status text set
    // in the callback.
    const QString permission = platform::Media::gallery().saveFile(
        png, QString::fromLatin1(ReportNames::kAlbum), name, ReportNames::galleryExtension(isPhone()),
        [this](const platform::GallerySaveResult &r) {
            Log::info(QStringLiteral("Media save result: %1 %2")
                          .arg(r.success ? QStringLiteral("True") : QStringLiteral("False"), r.path));
            if (r.success) {
                setStatus(tr("Saved to %1").arg(QDir::toNativeSeparators(r.path)));
                return;
            }
            Log::warning(r.error);
            setStatus(tr("Couldn't save the report: %1").arg(r.error));
        });
    Log::info(QStringLiteral("Permission result: ") + permission);
    // Only the encoded PNG was needed for the save, so the screenshot's pixels are released here.
    image = QImage();
    setControlsShown(true);
}

toolkit::Task ReportScreen::TakeScreenshotAndShare() {
    co_await toolkit::EndOfFrame{};
    const QByteArray png = encodePng(captureScreen(pageFlick), stamp());
    const QString path = QDir(cacheFolder()).filePath(QString::fromLatin1(ReportNames::kShareFile));
    QString error;
    // Every failure ends as a text in error, which is the one thing tested below. mkpath gives no
    // message of its own, so a failed folder gets one here, while a message from writeBytes is
    // kept.
    if (png.isEmpty())
        error = QStringLiteral("the screen could not be captured");
    else if (!QDir().mkpath(cacheFolder()) || !platform::TextFile::writeBytes(path, png, &error))
        error = error.isEmpty() ? QStringLiteral("cannot make the folder %1").arg(cacheFolder()) : error;
    if (!error.isEmpty()) {
        // Nothing is handed on: a share of a stale or missing file would mislead the user.
        Log::warning(QStringLiteral("Couldn't write %1: %2").arg(path, error));
        setStatus(tr("Couldn't share the report: %1").arg(error));
        // This early exit skips the call at the end, so it has to show the controls itself.
        setControlsShown(true);
        co_return;
    }
    // The callback holds a guarded pointer, so a result that arrives after the screen is gone is
    // still logged but touches no member.
    QPointer<ReportScreen> self(this);
    platform::Media::share().share(
        path, QString::fromLatin1(ReportNames::kShareSubject),
        ReportNames::shareText(toolkit::WallClock::now().date()), [self](const platform::ShareResult &r) {
            Log::info(QStringLiteral("Share result: %1, selected app: %2").arg(r.name, r.target));
            if (!self)
                return;
            if (r.name == QLatin1String("Shared"))
                self->setStatus(tr("Handed to %1").arg(r.target));
            else if (!r.reason.isEmpty())
                self->setStatus(tr("The report was not shared: %1").arg(r.reason));
            else
                self->setStatus(tr("The report was not shared"));
        });
    setControlsShown(true);
}

void ReportScreen::savemypdf() {
    commitEdits();
    QQuickItem *page = reportPage ? reportPage.data() : item();
    // The page as a capture sees it (fields give way to the labels showing their text), read at
    // once; no frame is drawn in between.
    setControlsShown(false);
    ReportPage description = describePage(page, uidrawcanvas);
    setControlsShown(true);
    description.title = documentTitle();
    // With the stamp off, xmp stays empty and render leaves the metadata packet to Qt.
    if (stampEnabled())
        description.xmp = platform::PhotoMetadata::xmpPacket(stamp(), QStringLiteral("Vextorn"));
    const QByteArray pdf = ReportPdf::render(description);
    platform::Media::gallery().saveFile(
        pdf, QString::fromLatin1(ReportNames::kAlbum),
        ReportNames::galleryName(toolkit::WallClock::now().date()), QStringLiteral(".pdf"),
        [this](const platform::GallerySaveResult &r) {
            Log::info(QStringLiteral("PDF save result: %1 %2")
                          .arg(r.success ? QStringLiteral("True") : QStringLiteral("False"), r.path));
            if (r.success) {
                setStatus(tr("PDF saved to %1").arg(QDir::toNativeSeparators(r.path)));
                return;
            }
            Log::warning(r.error);
            setStatus(tr("Couldn't save the PDF: %1").arg(r.error));
        });
}

namespace {
// Declared ahead because describe and describeChildren call each other to walk the item tree.
void describe(QQuickItem *page, QQuickItem *item, QQuickItem *leaveOut, ReportPage &out);

// Children in the order Qt Quick draws them: by z (stable), those below 0 under their parent.
void describeChildren(QQuickItem *page, QQuickItem *item, QQuickItem *leaveOut, ReportPage &out, bool below) {
    QList<QQuickItem *> children = item->childItems();
    // The sort must be stable: Qt Quick draws siblings of equal z in child order, and swapping two
    // of them would change which one covers the other.
    std::stable_sort(children.begin(), children.end(),
                     [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    // With z values 0, -1 and 2, the pass with below true takes the -1 child, and the second pass
    // takes 0 and then 2, after the parent itself.
    for (QQuickItem *child : children)
        if ((child->z() < 0) == below)
            describe(page, child, leaveOut, out);
}

void describeSelf(QQuickItem *page, QQuickItem *item, ReportPage &out) {
    // Mapping straight to the page makes the rectangle independent of nesting, so the flat element
    // list needs no parent offsets.
    const QRectF rect = item->mapRectToItem(page, QRectF(0, 0, item->width(), item->height()));
    if (auto *image = qobject_cast<RoundedImage *>(item)) {
        // addPicture takes one radius for all corners, so the image's four separate radii are set
        // on the returned element.
        if (image->hasImage())
            out.addPicture(rect, image->image(), 0, image->crop()).radii = image->cornerRadii();
    } else if (item->inherits("QQuickText")) {
        // The alignment as drawn: a right-to-left text left to its default sits on the right.
        const int h = item->property("effectiveHorizontalAlignment").toInt();
        const int v = item->property("verticalAlignment").toInt();
        // Qt Quick's alignment values equal the Qt::Alignment ones, so they serve as drawText
        // flags unchanged; a 0 falls back to left or top.
        int flags = (h ? h : int(Qt::AlignLeft)) | (v ? v : int(Qt::AlignTop));
        if (item->property("wrapMode").toInt() != 0)
            flags |= Qt::TextWordWrap;
        auto &t = out.addText(rect, text(item->property("text")), item->property("font").value<QFont>(),
                              item->property("color").value<QColor>(), flags);
        // QML's elide values match Qt::TextElideMode, so the number is cast directly. For a
        // wrapping text shownText ignores it.
        t.elide = Qt::TextElideMode(item->property("elide").toInt());
    } else if (item->inherits("QQuickRectangle")) {
        const QColor color = item->property("color").value<QColor>();
        if (color.alpha() > 0)
            out.addBox(rect, color, item->property("radius").toReal());
    }
}

// Walks depth first in paint order: children below z 0, the item itself, then its other children.
// An item skipped here takes its whole subtree with it, which is how the controls layer drops out
// as one.
void describe(QQuickItem *page, QQuickItem *item, QQuickItem *leaveOut, ReportPage &out) {
    if (!item || item == leaveOut || !item->isVisible() || item->opacity() <= 0)
        return;
    const bool field = item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
    if (!field)
        describeChildren(page, item, leaveOut, out, true);
    // The page's own colour becomes the background in describePage, so the page adds no element
    // for itself.
    if (item != page)
        describeSelf(page, item, out);
    if (!field) // input fields are controls, not report content
        describeChildren(page, item, leaveOut, out, false);
}
} // namespace

// A null page gives an empty description of no valid size, for which render skips the scaling. A
// page that isn't a Rectangle keeps the white paper background.
ReportPage ReportScreen::describePage(QQuickItem *page, QQuickItem *leaveOut) {
    ReportPage out;
    if (!page)
        return out;
    out.size = page->size();
    if (page->inherits("QQuickRectangle"))
        out.background = page->property("color").value<QColor>();
    describe(page, page, leaveOut, out);
    return out;
}

} // namespace reports
