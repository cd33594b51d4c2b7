// Capture, gallery save, share and PDF shared by the report screens.
#include "reports/report_screen.h"

#include <QBuffer>
#include <QDir>
#include <QQuickWindow>

#include "platform/media/media.h"
#include "platform/media/share_sheet.h"
#include "platform/platform.h"
#include "platform/text_file.h"
#include "reports/clock.h"
#include "reports/report_names.h"
#include "reports/rounded_image.h"
#include "toolkit/engine.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"

using toolkit::Log;

namespace reports {

namespace {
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

void ReportScreen::setControlsShown(bool shown) {
    toolkit::Objects::setActive(uidrawcanvas, shown);
    m_capturing = !shown;
    emit capturingChanged();
}

QString ReportScreen::documentTitle() const {
    return ReportNames::galleryName(Clock::now().date());
}

QImage ReportScreen::captureScreen() {
    auto *engine = toolkit::Engine::instance();
    QQuickWindow *window = engine ? engine->window() : nullptr;
    if (!window)
        return {};
    return window->grabWindow().convertToFormat(QImage::Format_RGB888);
}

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
    QImage image = captureScreen();
    const QString name = ReportNames::galleryName(Clock::now().date());
    const QString permission = platform::Media::gallery().saveImageToGallery(
        image, QString::fromLatin1(ReportNames::kAlbum), name, ReportNames::galleryExtension(isPhone()),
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
    image = QImage();
    setControlsShown(true);
}

toolkit::Task ReportScreen::TakeScreenshotAndShare() {
    co_await toolkit::EndOfFrame{};
    QByteArray png;
    {
        const QImage image = captureScreen();
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.isNull())
            image.save(&buffer, "PNG");
    }
    const QString path = QDir(cacheFolder()).filePath(QString::fromLatin1(ReportNames::kShareFile));
    QString error;
    if (png.isEmpty())
        error = QStringLiteral("the screen could not be captured");
    else if (!QDir().mkpath(cacheFolder()) || !platform::TextFile::writeBytes(path, png, &error))
        error = error.isEmpty() ? QStringLiteral("cannot make the folder %1").arg(cacheFolder()) : error;
    if (!error.isEmpty()) {
        // Nothing is handed on: a share of a stale or missing file would mislead the user.
        Log::warning(QStringLiteral("Couldn't write %1: %2").arg(path, error));
        setStatus(tr("Couldn't share the report: %1").arg(error));
        setControlsShown(true);
        co_return;
    }
    QPointer<ReportScreen> self(this);
    platform::Media::share().share(
        path, QString::fromLatin1(ReportNames::kShareSubject), ReportNames::shareText(Clock::now().date()),
        [self](const platform::ShareResult &r) {
            Log::info(QStringLiteral("Share result: %1, selected app: %2").arg(r.name, r.target));
            if (!self)
                return;
            self->setStatus(r.name == QLatin1String("Shared") ? tr("Handed to %1").arg(r.target)
                                                              : tr("The report was not shared"));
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
    const QByteArray pdf = ReportPdf::render(description);
    platform::Media::gallery().saveFile(
        pdf, QString::fromLatin1(ReportNames::kAlbum), ReportNames::galleryName(Clock::now().date()),
        QStringLiteral(".pdf"), [this](const platform::GallerySaveResult &r) {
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
void describe(QQuickItem *page, QQuickItem *item, QQuickItem *leaveOut, ReportPage &out) {
    if (!item || item == leaveOut || !item->isVisible() || item->opacity() <= 0)
        return;
    const QRectF rect = item->mapRectToItem(page, QRectF(0, 0, item->width(), item->height()));
    if (item != page) {
        if (auto *image = qobject_cast<RoundedImage *>(item)) {
            if (image->hasImage()) {
                const QVector4D r = image->cornerRadii();
                out.pictures.push_back({rect, image->image(), qreal(std::max({r.x(), r.y(), r.z(), r.w()}))});
            }
        } else if (item->inherits("QQuickText")) {
            ReportPage::Text t;
            t.rect = rect;
            t.text = text(item->property("text"));
            t.font = item->property("font").value<QFont>();
            t.color = item->property("color").value<QColor>();
            // The alignment as drawn: a right-to-left text left to its default sits on the right.
            const int h = item->property("effectiveHorizontalAlignment").toInt();
            const int v = item->property("verticalAlignment").toInt();
            t.flags = (h ? h : int(Qt::AlignLeft)) | (v ? v : int(Qt::AlignTop));
            if (item->property("wrapMode").toInt() != 0)
                t.flags |= Qt::TextWordWrap;
            out.texts.push_back(t);
        } else if (item->inherits("QQuickRectangle")) {
            const QColor color = item->property("color").value<QColor>();
            if (color.alpha() > 0)
                out.boxes.push_back({rect, color, item->property("radius").toReal()});
        }
    }
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
        return; // input fields are controls, not report content
    for (QQuickItem *child : item->childItems())
        describe(page, child, leaveOut, out);
}
} // namespace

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
