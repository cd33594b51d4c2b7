#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include <QColor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QUrl>

#include "shell/body.h"
#include "shell/debug_log.h"
#include "shell/display_settings.h"
#include "shell/pop_up.h"
#include "support/scene_harness.h"
#include "todo/setting.h"
#include "todo/todo_text.h"
#include "todo_printers.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QUrl &u, std::ostream *os) {
    *os << u.toString().toStdString();
}
QT_END_NAMESPACE

namespace todo_test {

// The start scene with the to-do canvas opened from the start menu, on a fresh data folder.
// restart() is an app restart on the same folder: a new process would start with the statics at
// their initial values, so they are put back too.
struct TodoScreen {
    static constexpr double kDt = 0.125; // seconds per frame, exact in binary

    testing_support::SceneHarness h;

    // Opens the screen at once, unless the test stores something first and calls open() itself.
    explicit TodoScreen(bool openNow = true) {
        resetProcessStatics();
        if (openNow)
            open();
    }

    static void resetProcessStatics() {
        shell::DisplaySettings::FontSize = 11;
        shell::DisplaySettings::FontColor = QColor(Qt::white);
        shell::DebugLog::IsLogDebug = false;
        shell::DebugLog::NormalLog = false;
    }

    void open() {
        ASSERT_TRUE(h.load(QStringLiteral("Start")));
        h.step(1, kDt);
        ASSERT_TRUE(h.tap(QStringLiteral("IntroPanel"))); // skips the intro
        h.step(1, kDt);
        ASSERT_TRUE(h.tap(QStringLiteral("MenuTodo")));
        h.step(2, kDt);
        ASSERT_TRUE(h.find(QStringLiteral("CanvasToDoList"))->isVisible());
    }

    void restart() {
        h.restart();
        resetProcessStatics();
        open();
    }

    // Lets a slide between boards finish.
    void settle() { h.advance(0.5, kDt); }

    todo::Setting *setting() { return h.component<todo::Setting>(QStringLiteral("BoardSetting")); }
    todo::TodoText *editor() { return h.component<todo::TodoText>(QStringLiteral("BoardText")); }
    QVariant prop(const QString &name, const char *property) { return h.property(name, property); }
    QColor colorOf(const QString &name) { return prop(name, "color").value<QColor>(); }
    QString textOf(const QString &name) { return prop(name, "text").toString(); }
    QString stored(const QString &key) { return h.platform().prefs().getString(key); }

    void pressBack() {
        h.keyDown(Qt::Key_Escape);
        h.step(1, kDt);
        h.keyUp(Qt::Key_Escape);
        h.step(1, kDt);
    }
    // A key press and release to the focused item, then one frame.
    void pressKey(int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QGuiApplication::sendEvent(&h.window(), &press);
        QGuiApplication::sendEvent(&h.window(), &release);
        h.step(1, kDt);
    }
    // Scrolls the flickable that holds the object so that the object is in the window, then taps it.
    bool tapInView(const QString &name) {
        QQuickItem *item = h.find(name);
        if (!item)
            return false;
        for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
            if (!p->inherits("QQuickFlickable"))
                continue;
            const QPointF inContent =
                item->mapToItem(p->property("contentItem").value<QQuickItem *>(), QPointF(0, 0));
            const double maxY = std::max(0.0, p->property("contentHeight").toDouble() - p->height());
            p->setProperty("contentY", std::clamp(inContent.y() - p->height() / 2, 0.0, maxY));
            break;
        }
        h.step(1, kDt);
        return h.tap(item);
    }
    QString popUpText() const {
        return shell::PopUp::_popup && shell::PopUp::_popup->showing() ? shell::PopUp::_popup->_title
                                                                       : QString();
    }
};

} // namespace todo_test
