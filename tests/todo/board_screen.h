#pragma once

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include <QColor>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QTest>

#include "platform/notifications/notification_service.h"
#include "shell/dialog.h"
#include "shell/pop_up.h"
#include "shell/widgets.h"
#include "support/scene_harness.h"
#include "todo/calendar_cel.h"
#include "todo/main_board.h"
#include "todo/my_calendar.h"
#include "todo/time_input.h"
#include "toolkit/wall_clock.h"
#include "todo/todo_data.h"
#include "todo/todo_field.h"
#include "todo_printers.h"

namespace todo_test {

// A local wall-clock date-time, as the to-do store keeps them.
inline QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// The start scene on a fresh data folder, with the to-do canvas opened from the start menu's tile.
// "Now" is a manual clock shared by the to-do screens and the notification service, and the
// notification service keeps its schedule in the data folder without a desktop to show on, so a
// test reads what is scheduled.
struct BoardScreen {
    static constexpr double kDt = 0.125; // seconds per frame, exact in binary

    testing_support::SceneHarness h;
    QDateTime now;
    std::unique_ptr<platform::NotificationService> notifications;

    explicit BoardScreen(const QDateTime &start = QDateTime(QDate(2024, 3, 14), QTime(9, 30)),
                         bool phone = false)
        : h(phone), now(start) {
        toolkit::WallClock::setNow([this] { return now; });
        platform::NotificationService::Options options;
        options.dataDir = h.dataDir();
        options.bus = QDBusConnection(QStringLiteral("vextorn-test-no-bus"));
        options.clock = [this] { return now.toMSecsSinceEpoch(); };
        options.pollIntervalMs = 0;
        notifications = std::make_unique<platform::NotificationService>(options);
    }
    ~BoardScreen() { toolkit::WallClock::reset(); }

    // A to-do in the store as the board adds one (its time, then its creation keys), titled.
    todo::TodoData store(int id, const QDateTime &when, const QString &title = {}, bool memo = false) {
        todo::TodoData t(id);
        t.IsMemo = memo;
        t.UpdateTodoTime(when);
        t.UpdateCreate();
        if (!title.isEmpty())
            t.UpdateTitle(title);
        return t;
    }

    void open() {
        ASSERT_TRUE(h.load(QStringLiteral("Start")));
        h.step(1, kDt);
        ASSERT_TRUE(h.tap(QStringLiteral("IntroPanel"))); // skips the intro
        h.step(1, kDt);
        ASSERT_TRUE(h.tap(QStringLiteral("MenuTodo")));
        h.step(2, kDt);
        ASSERT_TRUE(h.find(QStringLiteral("CanvasToDoList"))->isVisible());
        ASSERT_NE(board(), nullptr);
        ASSERT_NE(calendar(), nullptr);
    }

    todo::Main *board() { return h.component<todo::Main>(QStringLiteral("BoardMain")); }
    todo::MyCalendar *calendar() { return h.component<todo::MyCalendar>(QStringLiteral("MyCalendar")); }
    QQuickItem *dropdown() { return h.find(QStringLiteral("Dropdown")); }
    int filter() { return dropdown()->property("currentIndex").toInt(); }
    // As the drop-down's list does when the user picks an option.
    void pick(todo::Main::SelectOpt opt) {
        dropdown()->setProperty("currentIndex", int(opt));
        h.step(1, kDt);
    }

    // The list view of the rows.
    QQuickItem *list() { return h.find(QStringLiteral("TodoContent")); }
    // The rows in view (and the list's small margin), top to bottom.
    std::vector<todo::TodoField *> rows() {
        std::vector<todo::TodoField *> out;
        auto *content = list()->property("contentItem").value<QQuickItem *>();
        for (QQuickItem *child : content->childItems())
            if (auto *row = toolkit::getComponent<todo::TodoField>(child);
                row && row->Exists() && child->isVisible())
                out.push_back(row);
        std::sort(out.begin(), out.end(),
                  [](todo::TodoField *a, todo::TodoField *b) { return a->item()->y() < b->item()->y(); });
        return out;
    }
    // The number of to-dos listed (in view or not).
    int listed() { return list()->property("count").toInt(); }
    // Scrolls the list so that the entry at index is in view, and lets the rows follow.
    void scrollTo(int index) {
        QMetaObject::invokeMethod(list(), "positionViewAtIndex", Q_ARG(int, index),
                                  Q_ARG(int, 1 /* Center */));
        h.step(1, kDt);
    }
    QStringList titles() {
        QStringList out;
        for (todo::TodoField *row : rows())
            out << row->GetText();
        return out;
    }
    QList<int> ids() {
        QList<int> out;
        for (todo::TodoField *row : rows())
            out << row->todoId();
        return out;
    }
    todo::TodoField *row(int id) {
        for (todo::TodoField *r : rows())
            if (r->todoId() == id)
                return r;
        return nullptr;
    }
    QQuickItem *part(todo::TodoField *row, const char *path) {
        return toolkit::Objects::child(row->item(), QString::fromLatin1(path));
    }

    // The cell of a day of the shown month.
    todo::CalendarCel *cell(int day) {
        for (const auto &c : calendar()->cells())
            if (c && c->_status != todo::CalendarCel::Status::OutOfRange && c->Day() == day)
                return c;
        return nullptr;
    }
    todo::CalendarCel *cellAt(int row, int col) {
        for (const auto &c : calendar()->cells())
            if (c && c->row == row && c->col == col)
                return c;
        return nullptr;
    }
    bool tapDay(int day) {
        todo::CalendarCel *c = cell(day);
        return c && h.tap(c->_button);
    }
    QColor background(todo::CalendarCel *c) { return c->CelImage->property("color").value<QColor>(); }

    // A press held for seconds, then released, on the item's centre.
    void hold(QQuickItem *item, double seconds) {
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mousePress(&h.window(), Qt::LeftButton, {}, centre);
        h.advance(seconds, kDt);
        QTest::mouseRelease(&h.window(), Qt::LeftButton, {}, centre);
        h.step(1, kDt);
    }

    // Focuses a text input, types text (after clearing it when replace) and presses Return (unless
    // told not to: the input keeps the focus).
    void typeInto(QQuickItem *input, const QString &text, bool replace = true, bool pressReturn = true) {
        input->forceActiveFocus();
        if (replace)
            input->setProperty("text", QString());
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(&h.window(), &press);
            QGuiApplication::sendEvent(&h.window(), &release);
        }
        if (pressReturn)
            QTest::keyClick(&h.window(), Qt::Key_Return);
        h.step(1, kDt);
    }

    QString stored(todo::TodoData::DataKeys key, int id) {
        return h.platform().prefs().getString(todo::TodoData::_get_data_key(key, id));
    }
    QList<platform::ScheduledNotification> scheduled() { return notifications->scheduleStore().entries(); }

    // The store's file, for RefusedWrites.
    QString prefsFile() {
        return h.platform().folders().persistentDataPath + QStringLiteral("/prefs.sqlite");
    }
    QString popUpText() const {
        return shell::PopUp::_popup && shell::PopUp::_popup->showing() ? shell::PopUp::_popup->_title
                                                                       : QString();
    }
    // Types into whatever has the focus, as a keyboard does.
    void typeKeys(const QString &text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(&h.window(), &press);
            QGuiApplication::sendEvent(&h.window(), &release);
        }
        h.step(1, kDt);
    }

    shell::ToggleDialog *dialog() { return h.component<shell::ToggleDialog>(QStringLiteral("ToggleDialog")); }
    // A part of the to-do canvas's delete and memo dialog ("YesButton", "CancelButton", "Toggle1").
    bool tapDialog(const char *name) {
        return h.tap(toolkit::Objects::findBelow(dialog()->item(), QString::fromLatin1(name)));
    }
};

} // namespace todo_test
