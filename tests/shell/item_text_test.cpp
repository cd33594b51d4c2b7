/*
 * Checks the ItemText helpers, which read and write the text of scene items given directly or
 * looked up by name below a parent. Reading gives an empty string when there is no text to read,
 * so the result of a write is what tells an empty field from an item without text.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "fixture.h"
#include "shell/item_text.h"
#include "support/scene_harness.h"

using shell::ItemText;
using testing_support::SceneHarness;

TEST(ItemText, ReadsAndWritesTheTextOfLabelsAndFieldsAndLeavesOtherItemsAlone) {
    SceneHarness h;
    ASSERT_TRUE(shell_test::loadFixture(h, QStringLiteral("ItemText.qml")));
    h.step(1);
    QQuickItem *form = h.find(QStringLiteral("Form"));
    ASSERT_NE(form, nullptr);

    struct Case {
        // hasText is also the expected result of the write. "Area" starts empty yet accepts text,
        // while "Box" and "Missing" refuse it.
        const char *name;
        QString before;
        bool hasText;
    };
    const Case cases[] = {
        {"Caption", QStringLiteral("caption"), true},
        {"Field", QStringLiteral("typed"), true},
        {"Area", QString(), true},
        {"Box", QString(), false},
        {"Missing", QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        QQuickItem *item = h.find(name);
        EXPECT_EQ(ItemText::get(item), c.before);
        EXPECT_EQ(ItemText::below(form, name), c.before);

        EXPECT_EQ(ItemText::setBelow(form, name, QStringLiteral("new")), c.hasText);
        EXPECT_EQ(ItemText::below(form, name), c.hasText ? QStringLiteral("new") : QString());
        // Qt's setProperty adds a dynamic property when the name isn't declared, so a careless
        // write would leave one behind on the item.
        if (item && !c.hasText)
            EXPECT_TRUE(item->dynamicPropertyNames().isEmpty()); // no stray "text" added
    }
}

TEST(ItemText, WritingTheSameTextChangesNothing) {
    SceneHarness h;
    ASSERT_TRUE(shell_test::loadFixture(h, QStringLiteral("ItemText.qml")));
    h.step(1);
    QQuickItem *field = h.find(QStringLiteral("Field"));
    ASSERT_NE(field, nullptr);
    // The string form of the signal is needed because QQuickItem itself declares no textChanged.
    QSignalSpy changes(field, SIGNAL(textChanged()));

    // "typed" is what the scene gives this field, so nothing is written and false comes back.
    EXPECT_FALSE(ItemText::set(field, QStringLiteral("typed")));
    EXPECT_EQ(changes.count(), 0);
    // Clearing counts as a change like any other.
    EXPECT_TRUE(ItemText::set(field, QString()));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(ItemText::set(nullptr, QStringLiteral("x")));
    EXPECT_EQ(ItemText::get(nullptr), QString());
}
