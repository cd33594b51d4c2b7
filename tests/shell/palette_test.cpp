/*
 * Checks the shared colour palette: its roles and the properties that mirror them, its setters,
 * and QML items bound to it. The palette is a single instance that outlives each test, so the
 * fixture resets it afterwards; without that, a colour set in one test would break the comparisons
 * with default colours in the next.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QMetaProperty>
#include <QSignalSpy>

#include "fixture.h"
#include "shell/palette.h"
#include "support/scene_harness.h"

using shell::Palette;
using testing_support::SceneHarness;

namespace {

// Leaves the shared palette as shipped for the next test.
struct PaletteTest : ::testing::Test {
    void TearDown() override { Palette::instance()->reset(); }
};

} // namespace

TEST_F(PaletteTest, EveryRoleHasAPropertyOfItsNameAndAShippedColour) {
    const QMetaObject &meta = Palette::staticMetaObject;
    const QMetaEnum roles = QMetaEnum::fromType<Palette::Role>();
    int colourProperties = 0;
    // Starting at propertyOffset leaves out inherited properties. With the loop below, the equal
    // count proves a one-to-one match: each role has its property and no colour property lacks a
    // role.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        colourProperties += meta.property(i).metaType() == QMetaType::fromType<QColor>();
    EXPECT_EQ(colourProperties, int(Palette::RoleCount));

    for (int r = 0; r < Palette::RoleCount; ++r) {
        const auto role = static_cast<Palette::Role>(r);
        QByteArray name = roles.valueToKey(r);
        // Enum keys start with a capital and properties don't, so TintSleep becomes tintSleep.
        name[0] = QChar::toLower(name[0]);
        SCOPED_TRACE(name.constData());
        EXPECT_TRUE(Palette::defaultColor(role).isValid());
        EXPECT_EQ(Palette::roleNamed(QString::fromLatin1(name)), role);
        const int index = meta.indexOfProperty(name.constData());
        ASSERT_GE(index, 0);
        // Read through the property system as QML would, which ties the property to the right role
        // and not just to the right name.
        EXPECT_EQ(meta.property(index).read(Palette::instance()).value<QColor>(),
                  Palette::defaultColor(role));
    }
}

// RoleCount doubles as the answer for an unknown name. Case and full length must match, and
// "roleCount" must not be taken for a role though the enum has that key.
TEST_F(PaletteTest, RoleNamesAreThePropertyNamesExactly) {
    struct Case {
        const char *name;
        Palette::Role role;
    };
    const Case cases[] = {
        {"accent", Palette::Accent},
        {"tintSleep", Palette::TintSleep},
        {"Accent", Palette::RoleCount},
        {"accen", Palette::RoleCount},
        {"", Palette::RoleCount},
        {"roleCount", Palette::RoleCount},
        {"videoBackground", Palette::VideoBackground},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Palette::roleNamed(QString::fromLatin1(c.name)), c.role) << c.name;
}

TEST_F(PaletteTest, SettersChangeOneRoleSignalOnlyOnAChangeAndRefuseBadInput) {
    Palette *p = Palette::instance();
    QSignalSpy spy(p, &Palette::changed);

    EXPECT_TRUE(p->setColor(Palette::Accent, QColor("#ff7043")));
    EXPECT_EQ(p->accent(), QColor("#ff7043"));
    // A role that wasn't set keeps its default.
    EXPECT_EQ(p->primary(), Palette::defaultColor(Palette::Primary));
    EXPECT_EQ(spy.count(), 1);

    // Returns true although nothing changed: the result says whether the input was accepted, not
    // whether the colour is new.
    EXPECT_TRUE(p->setColor(QStringLiteral("accent"), QColor("#ff7043"))); // same colour: no signal
    EXPECT_EQ(spy.count(), 1);

    // Unknown name, invalid colour and the end marker used as a role are each refused, leaving
    // colour and signal count as they were.
    EXPECT_FALSE(p->setColor(QStringLiteral("nope"), QColor("#123456")));
    EXPECT_FALSE(p->setColor(Palette::Accent, QColor()));
    EXPECT_FALSE(p->setColor(Palette::RoleCount, QColor("#123456")));
    EXPECT_EQ(p->accent(), QColor("#ff7043"));
    EXPECT_EQ(spy.count(), 1);

    p->reset();
    EXPECT_EQ(p->accent(), Palette::defaultColor(Palette::Accent));
    // One signal for the whole reset, and none when there is nothing to restore.
    EXPECT_EQ(spy.count(), 2);
    p->reset(); // already as shipped
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(PaletteTest, ScreensBoundToTheThemeRepaintWhenThePaletteChanges) {
    SceneHarness h;
    ASSERT_TRUE(shell_test::loadFixture(h, QStringLiteral("Palette.qml")));
    h.step(1);
    EXPECT_EQ(h.property(QStringLiteral("ThemeBound"), "color").value<QColor>(),
              Palette::defaultColor(Palette::Accent));
    EXPECT_EQ(h.property(QStringLiteral("Card"), "color").value<QColor>(),
              Palette::defaultColor(Palette::Surface));

    // One colour is set by role and one by name. No frame is stepped before the reads, so the
    // bindings must follow the change signal directly.
    Palette::instance()->setColor(Palette::Accent, QColor("#00ff00"));
    Palette::instance()->setColor(QStringLiteral("surface"), QColor("#202020"));
    EXPECT_EQ(h.property(QStringLiteral("ThemeBound"), "color").value<QColor>(), QColor("#00ff00"));
    EXPECT_EQ(h.property(QStringLiteral("Card"), "color").value<QColor>(), QColor("#202020"));
}
