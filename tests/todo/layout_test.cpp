// The main board at desktop window sizes: the calendar beside the list on landscape and wide
// windows (above it on a phone), the calendar and at least three whole rows in view, and the
// calendar and list together no wider than the board's cap. With VEXTORN_SCREENSHOT_DIR set, each
// size is saved there as todo-<width>x<height>.png.

#include <gtest/gtest.h>

#include <QDir>

#include "board_screen.h"

using todo_test::BoardScreen;

namespace {

struct WindowCase {
    int width, height;
    bool beside; // the calendar beside the list, not above it
};

void PrintTo(const WindowCase &c, std::ostream *os) {
    *os << c.width << "x" << c.height;
}

QRectF sceneRect(const QQuickItem *item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

class BoardLayout : public testing::TestWithParam<WindowCase> {};

} // namespace

TEST_P(BoardLayout, CalendarAndThreeRowsFitAndTheContentIsCapped) {
    const WindowCase c = GetParam();
    BoardScreen s;
    // Titles in three scripts, so that the saved screenshots show each one's direction.
    const QStringList titles{
        QStringLiteral("Site walk with the surveyor"), QStringLiteral("مراجعة مخطط الموقع"),
        QStringLiteral("足場の点検を依頼する"),        QStringLiteral("Order trench shoring"),
        QStringLiteral("Call the crane hire"),         QStringLiteral("Safety briefing")};
    for (int i = 0; i < titles.size(); ++i)
        s.store(i + 1, s.now.addSecs(3600 * (i + 1)), titles[i]);
    s.open();
    s.h.window().resize(c.width, c.height);
    s.h.step(3, BoardScreen::kDt);

    QQuickItem *board = s.h.find(QStringLiteral("BoardMain"));
    QQuickItem *calendar = s.h.find(QStringLiteral("MyCalendar"));
    QQuickItem *listArea = s.h.find(QStringLiteral("ScrollView"));
    ASSERT_TRUE(board && calendar && listArea);
    ASSERT_DOUBLE_EQ(board->width(), c.width) << "the board follows the window";

    const QRectF window(0, 0, c.width, c.height);
    const QRectF cal = sceneRect(calendar), list = sceneRect(listArea);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_TRUE(window.contains(cal)) << "the whole calendar is in the window";
    EXPECT_TRUE(window.contains(list));
    EXPECT_FALSE(cal.intersects(list)) << "the calendar covers no row";
    if (c.beside) {
        EXPECT_LE(cal.right(), list.left());
        EXPECT_LT(list.top(), cal.bottom()) << "side by side, not stacked";
        // Centred: as much room on either side.
        EXPECT_NEAR(cal.left(), c.width - list.right(), 1.0);
    } else {
        EXPECT_LE(cal.bottom(), list.top());
    }
    EXPECT_LE(list.right() - cal.left(), 1280) << "calendar and list stay within the cap";

    int whole = 0;
    for (todo::TodoField *row : s.rows())
        whole += list.contains(sceneRect(row->item()));
    EXPECT_GE(whole, 3) << "at least three whole rows are in view";

    if (const QString dir = qEnvironmentVariable("VEXTORN_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        EXPECT_TRUE(s.h.grab().save(QStringLiteral("%1/todo-%2x%3.png").arg(dir).arg(c.width).arg(c.height)));
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, BoardLayout,
                         testing::Values(WindowCase{420, 860, false}, WindowCase{800, 600, true},
                                         WindowCase{1280, 800, true}, WindowCase{1920, 1080, true},
                                         WindowCase{1000, 1400, true}));

// A row's title reads in the direction of its own first strong character: an Arabic title starts
// at the right edge of its field, a Latin or Japanese one at the left, whatever the rows above.
TEST(RowTitle, TakesTheDirectionOfItsOwnText) {
    BoardScreen s;
    const struct {
        QString title;
        Qt::Alignment start;
    } cases[] = {{QStringLiteral("مراجعة مخطط الموقع"), Qt::AlignRight},
                 {QStringLiteral("Site walk with the surveyor"), Qt::AlignLeft},
                 {QStringLiteral("12 — מסירה"), Qt::AlignRight},
                 {QStringLiteral("足場の点検を依頼する"), Qt::AlignLeft}};
    int id = 0;
    for (const auto &c : cases) {
        ++id;
        s.store(id, s.now.addSecs(3600 * id), c.title);
    }
    s.open();
    id = 0;
    for (const auto &c : cases) {
        todo::TodoField *row = s.row(++id);
        ASSERT_NE(row, nullptr) << c.title.toStdString();
        QQuickItem *shown = s.part(row, "text/TitleShown");
        ASSERT_NE(shown, nullptr);
        const auto align = Qt::Alignment(shown->property("effectiveHorizontalAlignment").toInt());
        EXPECT_EQ(align, c.start) << c.title.toStdString();
    }
}
