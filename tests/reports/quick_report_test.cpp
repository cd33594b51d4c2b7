/*
 * Drives the quick report screen through its scene and its QuickReport component. The fixture
 * stores to-dos and work items, opens the screen and offers readers that turn the visible rows,
 * labels and note into plain strings. The tests then pick days, move the clock through now, reload
 * scenes and compare what is shown. Notes and work item lists are also checked in the preferences,
 * where they are kept under a key per day, so the order of picking, leaving and reopening matters.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "media_doubles.h"
#include "pdf_text.h"
#include "reports/quick_report.h"
#include "seed.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

using reports_test::MediaScene;

namespace {

// A time in March 2024; the 9th is a Saturday and the 10th a Sunday.
QDateTime at(int day, int h, int m = 0) {
    return QDateTime(QDate(2024, 3, day), QTime(h, m));
}

class QuickReportScreen : public MediaScene {
protected:
    // The data has to be stored before open(), so that the first view already shows it. The to-dos
    // of the 9th go in out of time order, and one is a memo, so the tests can tell that rows are
    // sorted and memos left out.
    void SetUp() override {
        MediaScene::SetUp();
        reports_test::storeTodo(1, at(9, 14, 30), QStringLiteral("Site visit"));
        reports_test::storeTodo(2, at(9, 8, 0), QStringLiteral("Crew briefing"));
        reports_test::storeTodo(3, at(9, 9, 0), QStringLiteral("A memo"), true);
        reports_test::storeTodo(4, at(10, 7, 45), QStringLiteral("Sunday check"));
        ASSERT_TRUE(reports_test::storeWorkItems(
            {reports_test::workItem("Dig pit", "OpenTrench", "Engineer", true),
             reports_test::workItem("Survey line", "Tunnel", "Surveyor", false)}));
        open();
    }
    // Also used by tests to come back to the screen after leaving it or after moving the clock.
    void open() {
        ASSERT_TRUE(h.load(QStringLiteral("Scene1")));
        h.step(2);
    }
    // Looked up on every call rather than stored, because loading a scene again replaces its
    // components.
    reports::QuickReport *quick() {
        return h.component<reports::QuickReport>(QStringLiteral("QuickReportActions"));
    }

    // "08:00 Crew briefing" per shown to-do row, top to bottom.
    QStringList todoRows() {
        QStringList out;
        collect(toolkit::SceneManager::activeSceneRoot(), out);
        return out;
    }
    // Reads the direct children of the column only. A column that is not found gives an empty
    // list, the same as one without visible names.
    QStringList labels(const char *column) {
        QStringList out;
        QQuickItem *root = h.find(QLatin1String(column));
        for (QQuickItem *c : root ? root->childItems() : QList<QQuickItem *>())
            if (c->objectName() == QLatin1String("QuickItemName") && c->isVisible())
                out << c->property("text").toString();
        return out;
    }
    QString note() { return h.property(QStringLiteral("QuickNoteField"), "text").toString(); }
    void setNote(const QString &text) { h.find(QStringLiteral("QuickNoteField"))->setProperty("text", text); }

private:
    static void collect(QQuickItem *item, QStringList &out) {
        for (QQuickItem *c : item->childItems()) {
            // isVisible() also reflects the parents, so a row inside a hidden panel does not
            // count. The search stops at a matching row and goes on below everything else.
            if (c->objectName() == QLatin1String("QuickTodoRow") && c->isVisible()) {
                QQuickItem *time = toolkit::Objects::findBelow(c, QStringLiteral("QuickTodoTime"));
                QQuickItem *title = toolkit::Objects::findBelow(c, QStringLiteral("QuickTodoTitle"));
                out << time->property("text").toString() + QLatin1Char(' ') +
                           title->property("text").toString();
            } else {
                collect(c, out);
            }
        }
    }
};

} // namespace

TEST_F(QuickReportScreen, ListsTheDaysToDosWithTheirTimesAndTheWorkItemsDoneAndOpen) {
    EXPECT_EQ(h.property(QStringLiteral("QuickReportDay"), "text").toString(),
              QStringLiteral("Saturday, 09 March 2024"));
    // The briefing was stored second but comes first by time, and the memo of 09:00 is absent.
    EXPECT_EQ(todoRows(),
              (QStringList{QStringLiteral("08:00 Crew briefing"), QStringLiteral("14:30 Site visit")}));
    EXPECT_EQ(labels("QuickDone"), QStringList{QStringLiteral("Dig pit — OpenTrench · Engineer")});
    EXPECT_EQ(labels("QuickOpen"), QStringList{QStringLiteral("Survey line — Tunnel · Surveyor")});

    quick()->pickDay(2024, 3, 10);
    h.step();
    EXPECT_EQ(h.property(QStringLiteral("QuickReportDay"), "text").toString(),
              QStringLiteral("Sunday, 10 March 2024"));
    EXPECT_EQ(todoRows(), QStringList{QStringLiteral("07:45 Sunday check")});
}

// A busy day fills the page's rows and counts the rest, the work item lists likewise.
TEST_F(QuickReportScreen, ABusyDayShowsTheFirstRowsAndCountsTheRest) {
    // Times run from 06:00 to 06:38 in steps of two minutes, so the order of the rows is settled
    // by time alone.
    for (int i = 0; i < 20; ++i)
        reports_test::storeTodo(100 + i, at(11, 6, i * 2), QStringLiteral("Task %1").arg(i));
    std::vector<workitems::ItemList> items;
    // Items 0, 5, 10, 15 and 20 are done, which makes 5 done and 20 open.
    for (int i = 0; i < 25; ++i)
        items.push_back(reports_test::workItem("Item", "Tunnel", "", i % 5 == 0));
    ASSERT_TRUE(reports_test::storeWorkItems(items));
    now = at(11, 12); // the work items file is that of today
    quick()->pickDay(2024, 3, 11);
    h.step();
    const QStringList rows = todoRows();
    ASSERT_EQ(rows.size(), reports::QuickReport::kShownTodos);
    EXPECT_EQ(rows.front(), QStringLiteral("06:00 Task 0"));
    // 20 to-dos with 8 counted as the rest leaves 12 rows, so this text has to change along with
    // kShownTodos.
    EXPECT_EQ(text("QuickMoreTodos"), QStringLiteral("+ 8 more"));
    EXPECT_EQ(labels("QuickDone").size(), 5);
    EXPECT_EQ(labels("QuickOpen").size(), reports::QuickReport::kShownItems);
    // The 20 open items less the kShownItems listed; the figure holds for a limit of 10.
    EXPECT_EQ(quick()->moreOpen(), 10);
}

// The picker opens on the month shown (not the device's), and a tapped day is the day shown.
TEST_F(QuickReportScreen, PickADayChangesTheDayShown) {
    // The clock stands in February while the day shown is in March. Had the calendar opened on the
    // clock's month, tapping Day10 would give 10 February.
    now = QDateTime(QDate(2024, 2, 27), QTime(9, 0));
    open();
    EXPECT_FALSE(shown("CalendarPanel"));
    quick()->pickDay(2024, 3, 9);
    ASSERT_TRUE(h.tap(QStringLiteral("PickDayButton")));
    EXPECT_TRUE(shown("CalendarPanel"));
    ASSERT_TRUE(h.tap(QStringLiteral("Day10")));
    EXPECT_FALSE(shown("CalendarPanel"));
    EXPECT_EQ(h.property(QStringLiteral("QuickReportDay"), "text").toString(),
              QStringLiteral("Sunday, 10 March 2024"));
    EXPECT_EQ(todoRows(), QStringList{QStringLiteral("07:45 Sunday check")});
}

// The note is the day's own: kept when another day is picked or the screen is left, and back with
// its day.
TEST_F(QuickReportScreen, TheNoteIsKeptPerDayAcrossDaysAndVisits) {
    setNote(QStringLiteral("Rain after two"));
    // Picking another day is what stores the note of the day being left; the field then shows the
    // new day's note, here none.
    quick()->pickDay(2024, 3, 10);
    h.step();
    EXPECT_EQ(note(), QString());
    EXPECT_EQ(h.platform().prefs().getString(QStringLiteral("QuickReport_Note_2024-03-09")),
              QStringLiteral("Rain after two"));
    setNote(QStringLiteral("Quiet Sunday"));
    // This time no other day is picked: leaving the scene has to store the note of the 10th by
    // itself.
    ASSERT_TRUE(h.load(QStringLiteral("Start")));
    h.step();
    open();
    // Reopening shows the 9th again, the day of the clock, and not the 10th that was last picked.
    EXPECT_EQ(note(), QStringLiteral("Rain after two"));
    quick()->pickDay(2024, 3, 10);
    EXPECT_EQ(note(), QStringLiteral("Quiet Sunday"));
    // An emptied note leaves no key behind.
    setNote(QString());
    // Moving off the 10th stores its emptied note, which removes the key instead of writing an
    // empty text.
    quick()->pickDay(2024, 3, 9);
    EXPECT_FALSE(h.platform().prefs().hasKey(QStringLiteral("QuickReport_Note_2024-03-10")));
}

TEST_F(QuickReportScreen, SavesAndSharesLikeTheReportScreen) {
    setNote(QStringLiteral("Dry morning"));
    ASSERT_TRUE(h.tap(QStringLiteral("QuickSaveButton")));
    ASSERT_TRUE(h.tap(QStringLiteral("QuickShareButton")));
    ASSERT_TRUE(h.tap(QStringLiteral("QuickPdfButton")));
    // The extension is added after the date, so the picture and the PDF share one name and differ
    // only in their ending.
    EXPECT_EQ(albumFiles(), (QStringList{QStringLiteral("MyReport.png09 March 2024.pdf"),
                                         QStringLiteral("MyReport.png09 March 2024.png")}));
    const QImage picture(album() + QStringLiteral("/MyReport.png09 March 2024.png"));
    // The picture is in device pixels: a window of 420 x 860 at a ratio of 2 gives 840 x 1720.
    EXPECT_EQ(picture.size(), h.window().size() * h.window().devicePixelRatio());
    ASSERT_EQ(share.calls.size(), 1u);
    // The shared content is decoded as PNG and must have the same size as the saved picture.
    EXPECT_EQ(QImage::fromData(share.calls[0].content, "PNG").size(), picture.size());
    EXPECT_TRUE(shown("QuickReportControls"));

    QFile pdf(album() + QStringLiteral("/MyReport.png09 March 2024.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Runs of white space are folded to single spaces first, so that texts of several words can be
    // found.
    const QString pdfText = reports_test::PdfText(pdf.readAll()).text().simplified();
    for (const char *expected :
         {"Saturday, 09 March 2024", "08:00", "Crew briefing", "Dig pit", "Dry morning"})
        EXPECT_TRUE(pdfText.contains(QString::fromUtf8(expected)))
            << expected << " in " << pdfText.toStdString();
}

// The items file keeps no dates: today's lists are kept with the day, an earlier day shows what
// was kept for it (or says it was not recorded), a later day only what is still open.
TEST_F(QuickReportScreen, TheWorkItemsAreThoseOfThePickedDay) {
    // Opened on 9 March (SetUp): kept. Then the file changes on the 10th.
    ASSERT_TRUE(
        reports_test::storeWorkItems({reports_test::workItem("Dig pit", "OpenTrench", "Engineer", true),
                                      reports_test::workItem("Survey line", "Tunnel", "Surveyor", true),
                                      reports_test::workItem("Backfill", "OpenTrench", "", false)}));
    // With the clock on the 10th, the changed file counts as the list of that day and leaves what
    // was kept for the 9th alone.
    now = at(10, 9);
    quick()->pickDay(2024, 3, 10);
    EXPECT_EQ(labels("QuickDone").size(), 2);
    // An item without a tag is shown without the " · " separator.
    EXPECT_EQ(labels("QuickOpen"), QStringList{QStringLiteral("Backfill — OpenTrench")});

    quick()->pickDay(2024, 3, 9);
    EXPECT_EQ(labels("QuickDone"), QStringList{QStringLiteral("Dig pit — OpenTrench · Engineer")});
    // Survey line is done in the file by now, but the 9th still shows it open, as it was when that
    // day's list was kept.
    EXPECT_EQ(labels("QuickOpen"), QStringList{QStringLiteral("Survey line — Tunnel · Surveyor")});
    EXPECT_FALSE(shown("QuickItemsUnknown"));

    // The screen was never opened on the 5th, so nothing was kept for it and the notice appears in
    // place of the lists.
    quick()->pickDay(2024, 3, 5);
    EXPECT_TRUE(labels("QuickDone").isEmpty());
    EXPECT_TRUE(labels("QuickOpen").isEmpty());
    EXPECT_TRUE(shown("QuickItemsUnknown"));

    // For a day still to come the two done items are left out and only Backfill remains.
    quick()->pickDay(2024, 3, 20);
    EXPECT_TRUE(labels("QuickDone").isEmpty());
    EXPECT_EQ(labels("QuickOpen"), QStringList{QStringLiteral("Backfill — OpenTrench")});

    // A kept text of the wrong form is logged and read as not recorded.
    ASSERT_TRUE(h.platform().prefs().setString(QStringLiteral("QuickReport_Items_2024-03-09"),
                                               QStringLiteral("[1,")));
    // Recording starts before the day is picked, since picking it is what reads the kept text and
    // logs the failure.
    testing_support::LogRecorder log;
    quick()->pickDay(2024, 3, 9);
    EXPECT_TRUE(shown("QuickItemsUnknown"));
    EXPECT_TRUE(log.contains(QStringLiteral("the kept work items of 2024-03-09 cannot be read")));
}

// Leaving the screen, from its back button, reads nothing of the behaviour that has gone.
TEST_F(QuickReportScreen, LeavingPrintsNoScriptErrors) {
    testing_support::LogRecorder log;
    std::vector<QString> messages;
    // Installing a null handler restores Qt's default one and returns the handler that was active
    // until then.
    const auto previous = qInstallMessageHandler(nullptr);
    // Qt takes a plain function pointer, so the lambda below cannot capture anything. It reaches
    // the local list through this static pointer, which is set again on each run.
    static std::vector<QString> *seen = nullptr;
    seen = &messages;
    qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &m) { seen->push_back(m); });
    // The note field has the focus when the screen goes, so its bindings and handlers are in use
    // as the scene is torn down.
    h.find(QStringLiteral("QuickNoteField"))->forceActiveFocus();
    h.step();
    ASSERT_TRUE(h.tap(QStringLiteral("BackButton")));
    // The handler stays in place for these steps, so messages printed after the scene change are
    // collected too.
    h.step(3);
    qInstallMessageHandler(previous);
    EXPECT_EQ(toolkit::SceneManager::activeSceneName(), QStringLiteral("Start"));
    for (const QString &m : messages)
        EXPECT_FALSE(m.contains(QLatin1String("TypeError")) || m.contains(QLatin1String("of null")))
            << m.toStdString();
    for (const auto &l : log.lines())
        EXPECT_FALSE(l.message.contains(QLatin1String("TypeError"))) << l.message.toStdString();
}
