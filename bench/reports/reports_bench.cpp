/*
 * Times four kinds of work on pictures and reports: loading a photo, rendering a PDF page, summing
 * up a large store and finding a free file name in a crowded folder. The inputs are synthetic and
 * built before the timed loops; the photo files and the PDF's pictures share one gradient painter,
 * and each photo file is kept for later runs, since the library may call a benchmark function
 * several times to settle its iteration count. Sizes are reported as counters beside the times.
 * The page uses QFont, so the linked main must have a QGuiApplication alive before the benchmarks
 * run.
 */
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/media/gallery.h"
#include "platform/media/image_loader.h"
#include "reports/progress_summary.h"
#include "reports/report_page.h"

namespace {

// Red grows with x and green with y, while blue changes from pixel to pixel, so the encoders get
// fine detail and not just a smooth ramp. At width 4000 the last column has red 3999 * 255 / 4000
// = 254.
QImage gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x ^ y) & 0xff));
    return image;
}

// A 12-megapixel camera photo (4000 x 3000), written once.
const QString &photoFile(const char *format) {
    static QTemporaryDir dir;
    // Keyed by std::string so that formats are compared by their text, not by the address of the
    // literal. Map nodes stay put, so the returned reference outlives later insertions.
    static std::map<std::string, QString> files;
    // A format seen for the first time gets an empty path here, which marks its file as still to
    // be written.
    auto &path = files[format];
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("photo.") + QString::fromLatin1(format).toLower());
        gradient(4000, 3000).save(path, format);
    }
    return path;
}

// A photo loaded for its slot (2048 on the longest side): decoded at the reduced size, against the
// whole decode (no bound) that scaling afterwards would need.
void BM_LoadPhoto(benchmark::State &state, const char *format, int maxSide) {
    // Fetched before the loop, so that painting and encoding 12 megapixels stays out of the
    // measured time.
    const QString &path = photoFile(format);
    qsizetype bytes = 0;
    for (auto _ : state) {
        QImage image = platform::ImageLoader::load(path, maxSide);
        if (image.isNull())
            state.SkipWithError("not loaded");
        bytes = image.sizeInBytes();
        benchmark::DoNotOptimize(image.bits());
    }
    // At four bytes a pixel, 4000 x 3000 takes 48,000,000 bytes, about 45.8 MiB, and 2048 x 1536
    // takes 12 MiB.
    state.counters["image_MiB"] = double(bytes) / (1024 * 1024); // what the slot keeps
}
BENCHMARK_CAPTURE(BM_LoadPhoto, jpeg_2048, "JPG", 2048)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadPhoto, jpeg_whole, "JPG", 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadPhoto, png_2048, "PNG", 2048)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadPhoto, png_whole, "PNG", 0)->Unit(benchmark::kMillisecond);

// The "Save as PDF" page: a title, a note, a 2048 x 1536 photo and a 1024 x 768 logo.
void BM_ReportPdf(benchmark::State &state) {
    reports::ReportPage page;
    page.size = QSizeF(420, 860);
    QFont title;
    title.setPixelSize(26);
    QFont body;
    body.setPixelSize(16);
    page.addText(QRectF(16, 80, 388, 40), QStringLiteral("Trench 4 inspection"), title, Qt::black);
    // 33 characters repeated 8 times give 264, far more than one line of 388 holds at 16 px.
    page.addText(QRectF(16, 600, 388, 200),
                 QString(QStringLiteral("Shoring checked, water at 1.2 m. ")).repeated(8), body, Qt::black);
    page.addPicture(QRectF(16, 140, 388, 220), gradient(2048, 1536), 10);
    page.addPicture(QRectF(16, 8, 72, 72), gradient(1024, 768), 12);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = reports::ReportPdf::render(page);
        bytes = std::size_t(pdf.size());
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);

// The progress screen's summary over a large store: 5,000 to-dos, 5,000 work items, ten years of nights.
void BM_ProgressSummary(benchmark::State &state) {
    const QDateTime now(QDate(2024, 3, 9), QTime(12, 0));
    todo::TodoList todos;
    for (int i = 0; i < 5000; ++i) {
        todo::TodoData t(i + 1);
        // One to-do an hour, centred on now: i = 0 falls 2,500 hours (about 104 days) before it, i
        // = 2500 exactly on it.
        t.SetTodoTime(now.addSecs(qint64(i - 2500) * 3600));
        t.SetTitle(QStringLiteral("To-do %1").arg(i));
        t.IsMemo = i % 7 == 0;
        todos.push_back(t);
    }
    std::vector<workitems::ItemList> items(5000);
    for (int i = 0; i < 5000; ++i) {
        items[std::size_t(i)].productName = QStringLiteral("Item %1").arg(i);
        items[std::size_t(i)].supermarket = QStringLiteral("Type %1").arg(i % 12);
        items[std::size_t(i)].tag = QStringLiteral("Tag %1").arg(i % 30);
        // 3 divides both 12 and 30, so the items of one type or tag are all bought or all not:
        // Type 3 is bought throughout, Type 4 not at all.
        items[std::size_t(i)].bought = i % 3 == 0;
    }
    std::vector<tracking::DayElement> days;
    for (int d = 0; d < 3650; ++d)
        days.emplace_back(tracking::DateTime::fromQDateTime(QDateTime(now.date().addDays(-d), QTime(0, 0))));
    for (auto _ : state) {
        auto s = reports::ProgressSummary::build(now, todos, items, days);
        benchmark::DoNotOptimize(s.nights.data());
    }
}
BENCHMARK(BM_ProgressSummary)->Unit(benchmark::kMillisecond);

// A save on a day that already has 200 reports: the free name is found by trying the numbers.
void BM_GalleryNameAfterManySaves(benchmark::State &state) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    for (int n = 1; n <= 200; ++n)
        platform::FolderGallery::reserveUniquePath(folder, QStringLiteral("MyReport.png09 March 2024"),
                                                   QStringLiteral(".png"));
    for (auto _ : state) {
        const QString path = platform::FolderGallery::reserveUniquePath(
            folder, QStringLiteral("MyReport.png09 March 2024"), QStringLiteral(".png"));
        // Removing the file, untimed, leaves the same 200 names taken for the next pass; otherwise
        // each pass would have one more number to try than the last.
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GalleryNameAfterManySaves)->Unit(benchmark::kMicrosecond);

} // namespace
