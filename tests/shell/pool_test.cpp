/*
 * Checks TokenMgr, a pool that makes its Token objects from a named template and reuses them, plus
 * two small helpers, MyCanvas::SetActive and Token::IsDayEq. Add puts an object in use and Vanish
 * takes it out again without removing it from the pool, so poolSize and Count are separate
 * figures. The fixture registers the folder of test templates before a pool is built, since the
 * constructor already needs the template.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "fixture.h"
#include "shell/my_canvas.h"
#include "shell/token.h"
#include "shell/token_mgr.h"
#include "support/scene_harness.h"
#include "toolkit/templates.h"

using shell::Token;
using shell::TokenMgr;
using testing_support::LogRecorder;
using testing_support::SceneHarness;

namespace {

struct Pool : ::testing::Test {
    SceneHarness h;
    void SetUp() override {
        toolkit::Templates::addSearchPath(shell_test::fixtureFolderUrl(QStringLiteral("prefabs")));
        ASSERT_TRUE(shell_test::loadFixture(h, QStringLiteral("Pool.qml")));
        h.step(1);
    }
};

} // namespace

TEST_F(Pool, AFullPoolGrowsByOneAndAFreshPoolHoldsNothingInUse) {
    TokenMgr<Token> pool(QStringLiteral("TestToken"), 40);
    EXPECT_EQ(pool.poolSize(), 40);
    EXPECT_EQ(pool.Count(), 0);
    // The objects exist but none is in use, so there is no candidate.
    EXPECT_EQ(pool.Nearest(pool.pool().first()), nullptr);

    for (int i = 0; i < 40; ++i)
        ASSERT_NE(pool.Add(), nullptr);
    EXPECT_EQ(pool.poolSize(), 40);
    // All 40 are taken, so this call must make a new object, which goes at the end of the list.
    Token *extra = pool.Add();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pool.poolSize(), 41);
    EXPECT_EQ(pool.Count(), 41);
    EXPECT_EQ(pool.pool().last().data(), extra);
}

TEST_F(Pool, AfterVanishAddHandsOutTheFirstObjectAgainDrawnOverEarlierOnes) {
    TokenMgr<Token> pool(QStringLiteral("TestToken"), 3);
    Token *first = pool.Add(10, 20);
    pool.Add();
    pool.Add();
    // Copied now because the same item comes back from the later Add with a new z.
    const qreal firstOrder = first->item()->z();
    pool.Vanish();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_FALSE(first->item()->isVisible());
    Token *again = pool.Add(5, 5);
    EXPECT_EQ(again, first);
    EXPECT_GT(again->item()->z(), firstOrder);
    EXPECT_TRUE(again->Exists());
    EXPECT_EQ(QPointF(again->X(), again->Y()), QPointF(5, 5));
}

TEST_F(Pool, NearestIsTheClosestInUseAndTiesKeepTheEarlier) {
    TokenMgr<Token> pool(QStringLiteral("TestToken"), 4);
    Token *a = pool.Add(100, 0);
    Token *b = pool.Add(0, 100);
    Token *far = pool.Add(500, 500);
    Token *probe = pool.Add(0, 0);
    (void)far;
    // a and b are both 100 away from the probe, which is itself in use at distance 0.
    probe->VanishCannotOverride();
    // The probe is out of use but still serves as the point to measure from. The tie at 100 goes
    // to a, which was added before b.
    EXPECT_EQ(pool.Nearest(probe), a);
    a->Vanish();
    // With a gone, b at 100 wins over the one at (500, 500), about 707 away.
    EXPECT_EQ(pool.Nearest(probe), b);
}

TEST_F(Pool, AMissingTemplateLogsItsNameAndMakesNothing) {
    // Must exist before the pool, because the message is logged during construction.
    LogRecorder log;
    TokenMgr<Token> pool(QStringLiteral("NoSuchTemplate"), 5);
    EXPECT_TRUE(log.contains(QStringLiteral("Not found prefabs/NoSuchTemplate")));
    EXPECT_EQ(pool.poolSize(), 0);
    EXPECT_EQ(pool.Add(), nullptr);
    EXPECT_EQ(pool.Count(), 0);
}

TEST_F(Pool, SetActiveReachesOnlyDirectChildrenOfTheCanvas) {
    LogRecorder log;
    shell::MyCanvas::SetActive(QStringLiteral("Grandchild"), false);
    EXPECT_TRUE(log.contains(QStringLiteral("Not found objname:Grandchild")));
    EXPECT_TRUE(h.find(QStringLiteral("Grandchild"))->isVisible());

    shell::MyCanvas::SetActive(QStringLiteral("Child"), false);
    EXPECT_FALSE(h.find(QStringLiteral("Child"))->isVisible());
    // Still the one message from "Grandchild": finding "Child" logged nothing.
    EXPECT_EQ(log.count(QStringLiteral("Not found objname:")), 1);
}

TEST(TokenDays, IsDayEqComparesTheCalendarDayOnly) {
    const QDate day(2024, 3, 9);
    // The first pair compared is one minute apart across midnight and differs; the second is 23
    // hours 59 minutes apart within one day and is equal.
    const QDateTime lastMinute(day, QTime(23, 59)), midnight(day, QTime(0, 0)),
        nextMidnight(day.addDays(1), QTime(0, 0));
    EXPECT_FALSE(Token::IsDayEq(lastMinute, nextMidnight));
    EXPECT_TRUE(Token::IsDayEq(midnight, lastMinute));
}
