#include <gtest/gtest.h>

#include "pdf_text.h"
#include "pictures.h"
#include "reports/report_page.h"
#include "support/qt_printers.h"

using reports::ReportPage;
using reports::ReportPdf;
using reports_test::PdfText;

namespace {
ReportPage page(const QString &title, const QString &note) {
    ReportPage p;
    p.size = QSizeF(420, 860);
    p.title = title;
    QFont big;
    big.setPixelSize(26);
    QFont body;
    body.setPixelSize(15);
    p.addText(QRectF(16, 80, 388, 40), title, big, Qt::black);
    p.addText(QRectF(16, 400, 388, 200), note, body, Qt::darkGray);
    p.addPicture(QRectF(16, 140, 388, 220), reports_test::gradient(400, 300), 10);
    p.addBox(QRectF(0, 0, 420, 60), Qt::lightGray, 0);
    return p;
}
} // namespace

// One page, the typed texts as text (found through the font's character map, so not drawn as a
// picture of text), and the photo embedded.
TEST(ReportPdf, OnePageWithTheTitleAsTextAndThePictureEmbedded) {
    const QString title = QStringLiteral("Trench 4 inspection");
    const QString note = QStringLiteral("Shoring checked");
    const QByteArray pdf = ReportPdf::render(page(title, note));
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    const PdfText text(pdf);
    EXPECT_EQ(text.pages(), 1);
    EXPECT_GE(text.images(), 1);
    // Qt's fonts map the space glyph to a tab; either is white space.
    const QString shown = text.text().simplified();
    EXPECT_TRUE(shown.contains(title)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(note)) << shown.toStdString();
}

TEST(ReportPdf, AnEmptyPageIsStillOneValidPage) {
    ReportPage empty;
    const QByteArray pdf = ReportPdf::render(empty);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(PdfText(pdf).pages(), 1);
}
