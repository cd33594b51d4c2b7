#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QTest>

#include "../../app/storage_banner.h"
#include "media_doubles.h"
#include "pictures.h"
#include "platform/location/location_service.h"
#include "platform/media/photo_metadata.h"
#include "reports/camera_native.h"
#include "reports/control_report.h"
#include "reports/quick_report.h"
#include "seed.h"

using reports_test::MediaScene;

namespace {

// A location service with one fix, running.
class FixedLocation : public platform::LocationService {
public:
    platform::LocationFix fix{52.52, 13.405, 34.5, 5, 3, 1709975700000.0};
    bool isEnabledByUser() const override { return true; }
    void Start(double, double) override { running = true; }
    void Stop() override { running = false; }
    Status status() const override { return running ? Status::Running : Status::Stopped; }
    platform::LocationFix lastData() const override { return fix; }
    bool running = false;
};

// The box of pixels near colour c (red, say), in image coordinates.
QRect boxOf(const QImage &image, QRgb c) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(c)) < 40 && std::abs(qGreen(p) - qGreen(c)) < 40 &&
                std::abs(qBlue(p) - qBlue(c)) < 40)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

class Capture : public MediaScene {
protected:
    void SetUp() override {
        MediaScene::SetUp();
        platform::Locations::install(&location);
    }
    void TearDown() override {
        platform::Locations::install(nullptr);
        MediaScene::TearDown();
    }
    QByteArray albumFile(const char *suffix) {
        for (const QString &f : albumFiles())
            if (f.endsWith(QLatin1String(suffix))) {
                QFile file(album() + QLatin1Char('/') + f);
                file.open(QIODevice::ReadOnly);
                return file.readAll();
            }
        return {};
    }
    FixedLocation location;
};

} // namespace

// The page carries the time and the position; the PNG keeps both in its EXIF and XMP and the PDF
// in its XMP; turned off, neither the line nor a position is left.
TEST_F(Capture, TheStampIsOnThePageAndInThePngAndPdfMetadata) {
    ASSERT_TRUE(h.load(QStringLiteral("MYReport")));
    h.step(3);
    EXPECT_TRUE(location.running);
    const QString stamp = text("StampText");
    for (const char *part :
         {"2024-03-09 10:15", "52.520000° N 13.405000° E", "UTM 33U 391779 5820072", "±5 m"})
        EXPECT_TRUE(stamp.contains(QString::fromUtf8(part))) << stamp.toStdString() << " lacks " << part;

    ASSERT_TRUE(h.tap(QStringLiteral("SaveButton")));
    ASSERT_TRUE(h.tap(QStringLiteral("PdfButton")));
    const auto read = platform::PhotoMetadata::read(albumFile(".png"));
    ASSERT_TRUE(read && read->place);
    EXPECT_NEAR(read->place->latitude, 52.52, 1e-6);
    EXPECT_NEAR(read->place->longitude, 13.405, 1e-6);
    EXPECT_NEAR(*read->place->altitude, 34.5, 0.01);
    EXPECT_NEAR(*read->place->accuracy, 5, 0.01);
    EXPECT_EQ(read->time, now);
    const QByteArray pdf = albumFile(".pdf");
    EXPECT_TRUE(pdf.contains("52,31.20000000N")) << "the PDF's XMP holds the latitude";
    EXPECT_TRUE(pdf.contains("13,24.30000000E"));

    ASSERT_TRUE(h.tap(QStringLiteral("StampSwitch")));
    h.advance(1.1);
    EXPECT_FALSE(shown("StampText"));
    ASSERT_TRUE(h.tap(QStringLiteral("SaveButton")));
    QStringList pngs;
    for (const QString &f : albumFiles())
        if (f.endsWith(QLatin1String(".png")))
            pngs << f;
    ASSERT_EQ(pngs.size(), 2);
    QFile second(album() + QStringLiteral("/MyReport.png09 March 2024 (2).png"));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    const auto unstamped = platform::PhotoMetadata::read(second.readAll());
    EXPECT_FALSE(unstamped && unstamped->place);
}

// The PDF draws the page as the PNG shows it: the photo cropped to its box with rounded corners.
TEST_F(Capture, ThePdfIsThePageOnScreen) {
    ASSERT_TRUE(h.load(QStringLiteral("MYReport")));
    h.step(2);
    QImage red(400, 200, QImage::Format_RGB32); // wider than the slot: cropped on screen
    red.fill(qRgb(230, 20, 20));
    const QString file = QDir(h.dataDir()).filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(red.save(file));
    auto *camera = h.component<reports::CameraNative>(QStringLiteral("ReportActions"));
    ASSERT_TRUE(camera->dropPicture(reports::CameraNative::Slot::Photo, QUrl::fromLocalFile(file)));
    h.step();
    ASSERT_TRUE(h.tap(QStringLiteral("SaveButton")));
    ASSERT_TRUE(h.tap(QStringLiteral("PdfButton")));

    const QImage png = QImage::fromData(albumFile(".png"));
    QQuickItem *slot = h.find(QStringLiteral("PhotoSlot"));
    const QRect onScreen = slot->mapRectToScene(QRectF(0, 0, slot->width(), slot->height())).toRect();
    const QRect inPng = boxOf(png, qRgb(230, 20, 20));
    EXPECT_LE((inPng.topLeft() - onScreen.topLeft()).manhattanLength(), 2);
    EXPECT_LE(std::abs(inPng.width() - onScreen.width()), 2);

    QByteArray pdfBytes = albumFile(".pdf");
    QBuffer buffer(&pdfBytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buffer);
    ASSERT_EQ(doc.pageCount(), 1);
    // Rendered so that the page's pixel is the screen's: the page is drawn scaled to fit A4 less
    // 10 mm margins, centred across.
    QQuickItem *page = h.find(QStringLiteral("ReportPage"));
    const QSizeF points = doc.pagePointSize(0);
    const qreal margin = 10 / 25.4 * 72;
    const qreal fit = std::min((points.width() - 2 * margin) / page->width(),
                               (points.height() - 2 * margin) / page->height()); // points a pixel
    const qreal scale = 1 / fit;
    const QPoint origin(qRound((margin + (points.width() - 2 * margin - page->width() * fit) / 2) * scale),
                        qRound(margin * scale));
    const QImage rendered = doc.render(0, (points * scale).toSize()).convertToFormat(QImage::Format_RGB32);
    const QRect inPdf = boxOf(rendered, qRgb(230, 20, 20)).translated(-origin);
    const QRect onPage = slot->mapRectToItem(page, QRectF(0, 0, slot->width(), slot->height())).toRect();
    EXPECT_LE((inPdf.topLeft() - onPage.topLeft()).manhattanLength(), 4) << inPdf.x() << "," << inPdf.y();
    EXPECT_LE(std::abs(inPdf.width() - onPage.width()), 3);
    EXPECT_LE(std::abs(inPdf.height() - onPage.height()), 3);
    // Rounded: the box's own corner pixel is the page's, in both.
    const QPoint corner = inPdf.topLeft() + origin;
    EXPECT_GT(qGreen(rendered.pixel(corner)), 150) << "PDF corner is rounded";
    EXPECT_GT(qGreen(png.pixel(onScreen.topLeft())), 150) << "PNG corner is rounded";
}

// A page taller than the window scrolls and is saved whole; the storage banner is left out.
TEST_F(Capture, ABusyQuickReportScrollsAndIsSavedWholeWithoutTheBanner) {
    for (int i = 0; i < 30; ++i)
        reports_test::storeTodo(100 + i, QDateTime(now.date(), QTime(6, i)),
                                QStringLiteral("Task %1").arg(i));
    std::vector<workitems::ItemList> items;
    for (int i = 0; i < 30; ++i)
        items.push_back(reports_test::workItem("Item", "Tunnel", "", i % 2 == 0));
    ASSERT_TRUE(reports_test::storeWorkItems(items));
    for (const QSize size : {QSize(800, 600), QSize(420, 860)}) {
        SCOPED_TRACE(size.width());
        h.window().resize(size);
        ASSERT_TRUE(h.load(QStringLiteral("Scene1")));
        h.step(3);
        // The app's banner of a data folder that cannot be written.
        app::showStorageBanner(*h.engine().qmlEngine(), h.window(),
                               QStringLiteral("The data folder cannot be written"));
        QQuickItem *banner = nullptr;
        for (QQuickItem *child : h.window().contentItem()->childItems())
            if (child->objectName() == QLatin1String("StorageBanner"))
                banner = child;
        ASSERT_NE(banner, nullptr);
        h.step();
        const QColor bannerColour = banner->property("color").value<QColor>();
        ASSERT_GT(boxOf(h.grab().convertToFormat(QImage::Format_RGB32), bannerColour.rgb()).height(), 10);

        QQuickItem *flick = h.find(QStringLiteral("QuickReportFlick"));
        QQuickItem *note = h.find(QStringLiteral("QuickNoteField"));
        const qreal contentHeight = flick->property("contentHeight").toReal();
        ASSERT_GT(contentHeight, flick->height());
        // Scrolled to its end, the note is in view above the tool bar and takes typing.
        flick->setProperty("contentY", contentHeight - flick->height());
        h.step();
        const QRectF noteRect = note->mapRectToItem(flick, QRectF(0, 0, note->width(), note->height()));
        EXPECT_GE(noteRect.top(), 0);
        EXPECT_LE(noteRect.bottom(), flick->height() + 1);
        note->setProperty("text", QString());
        ASSERT_TRUE(h.type(QStringLiteral("QuickNoteField"), QStringLiteral("Late rain")));
        EXPECT_EQ(text("QuickNoteField"), QStringLiteral("Late rain"));

        ASSERT_TRUE(h.tap(QStringLiteral("QuickSaveButton")));
        EXPECT_TRUE(banner->isVisible());
        EXPECT_TRUE(boxOf(QImage::fromData(albumFile(".png")).convertToFormat(QImage::Format_RGB32),
                          bannerColour.rgb())
                        .isEmpty())
            << "the banner is no part of the saved report";
        const QByteArray png = albumFile(".png");
        const QImage saved = QImage::fromData(png);
        EXPECT_EQ(saved.width(), size.width());
        EXPECT_EQ(saved.height(), qRound(size.height() + contentHeight - flick->height()));
        // 24-bit RGB: the header's bit depth 8 and colour type 2 (no alpha).
        EXPECT_EQ(png.mid(24, 2), QByteArray("\x08\x02", 2));
        delete banner;
        QDir(album()).removeRecursively();
    }
}

// A long note under a photo: the page scrolls while editing and the saved report holds the whole
// photo and the whole note.
TEST_F(Capture, ALongReportKeepsItsPhotoAndNoteAndIsSavedWhole) {
    ASSERT_TRUE(h.load(QStringLiteral("MYReport")));
    h.step(2);
    QImage red(400, 300, QImage::Format_RGB32);
    red.fill(qRgb(230, 20, 20));
    const QString file = QDir(h.dataDir()).filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(red.save(file));
    auto *camera = h.component<reports::CameraNative>(QStringLiteral("ReportActions"));
    ASSERT_TRUE(camera->dropPicture(reports::CameraNative::Slot::Photo, QUrl::fromLocalFile(file)));
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines << QStringLiteral("Line %1 of the site note").arg(i);
    h.find(QStringLiteral("TitleField"))
        ->setProperty("text", QStringLiteral("Trench 4, east side, second inspection of the shoring"));
    QQuickItem *flick = h.find(QStringLiteral("ReportFlick"));
    // Typed line by line, the place being typed at stays in view above the tool bar.
    QQuickItem *noteField = h.find(QStringLiteral("NoteField"));
    for (const QString &line : lines) {
        ASSERT_TRUE(h.type(QStringLiteral("NoteField"), line));
        QTest::keyClick(&h.window(), Qt::Key_Return);
    }
    h.grab(); // a drawing lays the page out, as every frame of the app does
    h.step();
    const QRectF cursor = noteField->property("cursorRectangle").toRectF();
    const QRectF inView = noteField->mapRectToItem(flick, cursor);
    EXPECT_GE(inView.top(), 0);
    EXPECT_LE(inView.bottom(), flick->height() + 1);
    noteField->setProperty("text", lines.join(QLatin1Char('\n')));
    h.grab();
    h.step(2);
    QQuickItem *slot = h.find(QStringLiteral("PhotoSlot"));
    const qreal contentHeight = flick->property("contentHeight").toReal();
    ASSERT_GT(contentHeight, flick->height());
    EXPECT_GT(slot->height(), 200); // the photo keeps its size under the long texts

    ASSERT_TRUE(h.tap(QStringLiteral("SaveButton")));
    const QImage saved = QImage::fromData(albumFile(".png")).convertToFormat(QImage::Format_RGB32);
    // The page as captured: the note is on its label now.
    EXPECT_EQ(saved.height(),
              qRound(h.window().height() + flick->property("contentHeight").toReal() - flick->height()));
    const QRect photo = boxOf(saved, qRgb(230, 20, 20));
    EXPECT_LE(std::abs(photo.width() - slot->width()), 2);
    EXPECT_LE(std::abs(photo.height() - slot->height()), 2);
    EXPECT_EQ(text("NoteLabel"), lines.join(QLatin1Char('\n')));
    // The note's last line is on the saved page: text is drawn in the page's text colour below the
    // place where the window's view ends.
    const QRect below(0, h.window().height(), saved.width(), saved.height() - h.window().height());
    int dark = 0;
    for (int y = below.top(); y <= below.bottom(); ++y)
        for (int x = 0; x < saved.width(); ++x)
            dark += qGray(saved.pixel(x, y)) < 100;
    EXPECT_GT(dark, 50);
}
