// A screen reader's view of every scene: the accessible tree that Qt builds from the items, walked
// in-process as an assistive technology would, must name every control a user can operate.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>

#include "support/scene_harness.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

using testing_support::SceneHarness;

namespace {

bool interactive(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

QString describe(QAccessibleInterface *a) {
    QString path;
    if (auto *item = qobject_cast<QQuickItem *>(a->object()))
        for (QQuickItem *i = item; i; i = i->parentItem())
            if (!i->objectName().isEmpty())
                path.prepend(QLatin1Char('/') + i->objectName());
    return QStringLiteral("%1 (role %2, class %3)")
        .arg(path.isEmpty() ? QStringLiteral("?") : path)
        .arg(int(a->role()))
        .arg(a->object() ? QString::fromLatin1(a->object()->metaObject()->className()) : QString());
}

// The controls on show with no accessible name, and how many were on show in all.
struct Walk {
    QStringList unnamed;
    int controls = 0;

    void visit(QAccessibleInterface *a, int depth = 0) {
        if (!a || !a->isValid() || depth > 200)
            return;
        const QAccessible::State state = a->state();
        if (state.invisible)
            return;
        if (interactive(a->role()) && !state.disabled && !state.offscreen) {
            ++controls;
            if (qEnvironmentVariableIsSet("A11Y_DUMP"))
                qInfo("%s = %s", qPrintable(describe(a)), qPrintable(a->text(QAccessible::Name)));
            if (a->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << describe(a);
        }
        for (int i = 0; i < a->childCount(); ++i)
            visit(a->child(i), depth + 1);
    }
};

struct Reader {
    SceneHarness h;
    Reader() { QAccessible::setActive(true); }

    Walk walk() {
        h.step(2);
        Walk w;
        w.visit(QAccessible::queryAccessibleInterface(&h.window()));
        return w;
    }
    void expectAllNamed(const QString &where) {
        const Walk w = walk();
        EXPECT_GT(w.controls, 0) << where.toStdString() << ": the reader finds no control at all";
        EXPECT_TRUE(w.unnamed.isEmpty()) << where.toStdString() << ": unnamed controls:\n  "
                                         << w.unnamed.join(QStringLiteral("\n  ")).toStdString();
    }
    bool tapBelow(const QString &parent, const QString &name) {
        return h.tap(toolkit::Objects::findBelow(h.find(parent), name));
    }
};

} // namespace

TEST(Accessibility, EveryControlOfEveryScreenHasAName) {
    Reader r;
    for (const auto &entry : toolkit::SceneManager::buildList()) {
        if (entry.name == QLatin1String("Splash"))
            continue; // no controls: it waits two seconds and loads Start
        ASSERT_TRUE(r.h.load(entry.name)) << entry.name.toStdString();
        r.h.step(3);
        if (entry.name != QLatin1String("Start")) {
            r.expectAllNamed(entry.name);
            continue;
        }
        ASSERT_TRUE(r.h.tap(QStringLiteral("IntroPanel")));
        r.expectAllNamed(QStringLiteral("start menu"));

        ASSERT_TRUE(r.h.tap(QStringLiteral("MenuTodo")));
        r.h.step(2);
        // A to-do to read: its row, and its delete and memo dialog.
        ASSERT_TRUE(r.h.tap(QStringLiteral("TodoAdd")));
        r.h.typeKeys(QStringLiteral("Buy milk"));
        r.h.keyClick(Qt::Key_Return);
        r.expectAllNamed(QStringLiteral("to-do board"));
        r.h.find(QStringLiteral("EditButton"))->forceActiveFocus();
        r.h.keyClick(Qt::Key_Delete);
        ASSERT_TRUE(r.h.find(QStringLiteral("ToggleDialog"))->isVisible());
        r.expectAllNamed(QStringLiteral("delete and memo dialog"));
        r.h.keyClick(Qt::Key_Escape);

        ASSERT_TRUE(r.h.tap(QStringLiteral("EditButton")));
        r.h.advance(0.5);
        r.expectAllNamed(QStringLiteral("note editor"));
        r.h.typeKeys(QStringLiteral("a note"));
        ASSERT_TRUE(r.h.tap(QStringLiteral("NoteBackButton")));
        r.expectAllNamed(QStringLiteral("note editor's question"));
        ASSERT_TRUE(r.tapBelow(QStringLiteral("NoteLeaveDialog"), QStringLiteral("YesButton")));
        r.h.advance(0.5);

        ASSERT_TRUE(r.h.tap(QStringLiteral("GoSetting")));
        r.h.advance(0.5);
        r.expectAllNamed(QStringLiteral("settings board"));
    }
}
