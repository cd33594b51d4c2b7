/*
 * Pins the exact strings ReportNames builds for a report of one fixed day. A table of languages
 * runs the gallery name and the share text through the same date, and a second test covers the
 * file extension for both platform flags.
 */
#include <gtest/gtest.h>

#include "reports/report_names.h"
#include "support/qt_printers.h"

using reports::ReportNames;

// The gallery name keeps the date after "MyReport.png", in the language of the device.
TEST(ReportNames, GalleryNameAndShareTextOn9March2024) {
    const QDate day(2024, 3, 9);
    struct Case {
        QLocale::Language language;
        const char *name;
        const char *shareText;
    };
    for (const Case &c : {Case{QLocale::English, "MyReport.png09 March 2024", "My Report!09 March 2024"},
                          Case{QLocale::German, "MyReport.png09 März 2024", "My Report!09 März 2024"},
                          Case{QLocale::Japanese, "MyReport.png09 3月 2024", "My Report!09 3月 2024"}}) {
        // The locale is passed in explicitly, so the expected month names do not depend on the
        // machine's own language.
        const QLocale locale(c.language);
        EXPECT_EQ(ReportNames::galleryName(day, locale), QString::fromUtf8(c.name)) << c.name;
        EXPECT_EQ(ReportNames::shareText(day, locale), QString::fromUtf8(c.shareText)) << c.name;
    }
}

TEST(ReportNames, TheDesktopAddsAnExtensionThePhoneKeepsTheNameAsIs) {
    // The name already holds ".png" before the date, so a desktop file ends up as "MyReport.png09
    // March 2024.png".
    EXPECT_EQ(ReportNames::galleryExtension(false), QStringLiteral(".png"));
    EXPECT_EQ(ReportNames::galleryExtension(true), QString());
}
