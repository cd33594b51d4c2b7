/*
 * Checks the Progress screen against a small set of stored to-dos, work items and one night's
 * sleep. The data is stored before the scene is loaded, then the test reads the visible texts back
 * from the item tree by object name. The night bars are compared by height, since they carry no
 * text to read.
 */
#include <gtest/gtest.h>

#include "media_doubles.h"
#include "seed.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

using reports_test::MediaScene;

namespace {

// A time in March 2024, the month all the test data falls in.
QDateTime at(int day, int h, int m = 0) {
    return QDateTime(QDate(2024, 3, day), QTime(h, m));
}

// Walks depth first, so the texts come in tree order. A hidden item is skipped with everything
// below it. A null root gives an empty list, so a section that is not found fails the comparison
// instead of crashing.
QStringList texts(QQuickItem *root, const char *name) {
    QStringList out;
    if (!root)
        return out;
    for (QQuickItem *c : root->childItems()) {
        if (!c->isVisible())
            continue;
        if (c->objectName() == QLatin1String(name))
            out << c->property("text").toString();
        out << texts(c, name);
    }
    return out;
}

} // namespace

TEST_F(MediaScene, ProgressShowsItemsPerTypeAndTagTheToDosDueAndTheLastNights) {
    reports_test::storeTodo(1, at(8, 9), QStringLiteral("Order gravel"));   // overdue
    reports_test::storeTodo(2, at(9, 16), QStringLiteral("Sign off pit"));  // today, later
    reports_test::storeTodo(3, at(12, 9), QStringLiteral("Next week"));     // Tuesday after: neither
    reports_test::storeTodo(4, at(1, 9), QStringLiteral("Old memo"), true); // a memo: neither
    ASSERT_TRUE(
        reports_test::storeWorkItems({reports_test::workItem("Dig", "OpenTrench", "Engineer", true),
                                      reports_test::workItem("Shore", "OpenTrench", "Engineer", false),
                                      reports_test::workItem("Bore", "Tunnel", "Surveyor", false)}));
    // A night of seven and a half hours, 23:00 to 06:30.
    reports_test::storeSleep(at(8, 23), at(9, 6, 30));
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));

    ASSERT_TRUE(h.load(QStringLiteral("Progress")));
    h.step(2);
    QQuickItem *root = toolkit::SceneManager::activeSceneRoot();
    EXPECT_EQ(texts(root, "ItemsTotals"), QStringList{QStringLiteral("1 done · 2 open")});
    EXPECT_EQ(texts(h.find(QStringLiteral("ByWorkType")), "CountName"),
              (QStringList{QStringLiteral("OpenTrench"), QStringLiteral("Tunnel")}));
    // Done out of all of that type: of Dig and Shore only Dig is done, hence "1 / 2".
    EXPECT_EQ(texts(h.find(QStringLiteral("ByWorkType")), "CountFigures"),
              (QStringList{QStringLiteral("1 / 2"), QStringLiteral("0 / 1")}));
    EXPECT_EQ(texts(h.find(QStringLiteral("ByTag")), "CountName"),
              (QStringList{QStringLiteral("Engineer"), QStringLiteral("Surveyor")}));
    EXPECT_EQ(texts(h.find(QStringLiteral("Overdue")), "TodoTitle"),
              QStringList{QStringLiteral("Order gravel")});
    EXPECT_EQ(texts(h.find(QStringLiteral("DueThisWeek")), "TodoTitle"),
              QStringList{QStringLiteral("Sign off pit")});

    QList<QQuickItem *> bars;
    // The lambda calls itself, which is why it is held in a std::function. It does not look inside
    // a bar once it has found one.
    std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        for (QQuickItem *c : item->childItems())
            c->objectName() == QLatin1String("NightBar") ? bars.push_back(c) : collect(c);
    };
    collect(root);
    // Stops here on a wrong count, as first() and last() below need a list that is not empty.
    ASSERT_EQ(bars.size(), 14);
    // The night to the 9th, the last bar, is the tallest; the empty ones stay flat.
    const auto barHeight = [](QQuickItem *bar) { return bar->childItems().at(0)->height(); };
    EXPECT_GT(barHeight(bars.last()), 50);
    EXPECT_LT(barHeight(bars.first()), 5);
    QLocale::setDefault(old);
}
