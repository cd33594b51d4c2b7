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
    case QAccessible::Table: // the calendar: its arrows move through the days
        return true;
    default:
        return false;
    }
}

// The name a reader hears. A button's text is its name as Qt exposes it to a live reader (the
// harness's late activation leaves the text out of the interface's name, so it is read here).
QString spokenName(QAccessibleInterface *a) {
    const QString name = a->text(QAccessible::Name).trimmed();
    if (!name.isEmpty() || !a->object() || !a->object()->inherits("QQuickAbstractButton"))
        return name;
    return a->object()->property("text").toString().trimmed();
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
            if (spokenName(a).isEmpty())
                unnamed << describe(a);
        }
        if (a->role() == QAccessible::ComboBox)
            return; // its text field and list speak through it
        for (int i = 0; i < a->childCount(); ++i)
            visit(a->child(i), depth + 1);
    }

    // The items a user can operate by their kind (buttons, switches, fields, anything Tab reaches):
    // each must be in the reader's tree with a control's role and a name.
    void visitItems(QQuickItem *item, const QRectF &window) {
        if (!item || !item->isVisible() || !item->isEnabled() || item->opacity() <= 0)
            return;
        const bool operable = item->activeFocusOnTab() || item->inherits("QQuickAbstractButton") ||
                              item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
        const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (operable && place.intersects(window) && !partOfPicker(item)) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(item);
            if (a && !a->state().invisible && interactive(a->role())) {
                if (spokenName(a).isEmpty())
                    unnamed << describe(a);
            } else if (!a || a->role() != QAccessible::NoRole || !isInsideControl(item)) {
                unnamed << QStringLiteral("%1 is not a control for the reader")
                               .arg(a ? describe(a) : item->objectName());
            }
        }
        for (QQuickItem *child : item->childItems())
            visitItems(child, window);
    }
    // A control's own parts (a text field inside a spin box, a button's label) speak through it.
    static bool isInsideControl(QQuickItem *item) {
        for (QQuickItem *p = item->parentItem(); p; p = p->parentItem())
            if (p->inherits("QQuickControl"))
                return true;
        return false;
    }
    static bool partOfPicker(QQuickItem *item) {
        for (QQuickItem *p = item->parentItem(); p; p = p->parentItem())
            if (p->inherits("QQuickComboBox") || p->inherits("QQuickSpinBox"))
                return true;
        return false;
    }
};

struct Reader {
    SceneHarness h;
    Reader() { QAccessible::setActive(true); }

    // deep: also every operable item by its kind, so that a control the reader's tree leaves out
    // is found too.
    Walk walk(bool deep = true) {
        h.step(2);
        // Without an assistive technology on the bus, Qt never reports itself active, and a control
        // sets its role only when told so: tell the controls made since the last walk.
        QAccessible::setActive(false);
        QAccessible::setActive(true);
        Walk w;
        w.visit(QAccessible::queryAccessibleInterface(&h.window()));
        if (deep)
            w.visitItems(h.window().contentItem(), QRectF(0, 0, h.window().width(), h.window().height()));
        w.unnamed.removeDuplicates();
        return w;
    }
    void expectAllNamed(const QString &where, bool deep = true) {
        const Walk w = walk(deep);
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
            // The report, location, weather, sleep and work-item screens as they open.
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
