#pragma once

#include <memory>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "todo_printers.h"
#include "toolkit/wall_clock.h"
#include "todo/todo_data.h"

namespace todo_test {

// A fresh preference store and data folders per test, and a frozen clock.
class TodoFixture : public ::testing::Test {
protected:
    static QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
    }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        makePlatform(false);
        toolkit::WallClock::freeze(kNow);
    }
    void TearDown() override { toolkit::WallClock::reset(); }

    void makePlatform(bool phone) {
        platform.reset();
        platform = std::make_unique<platform::Platform>(platform::Folders::under(dir.path()), phone);
    }

    platform::PreferenceStore &prefs() { return platform->prefs(); }
    QString stored(todo::TodoData::DataKeys key, int id) {
        return prefs().getString(todo::TodoData::_get_data_key(key, id));
    }

    // As the board adds one: a TodoData with its memo flag, the row's time, then the creation keys.
    todo::TodoData create(int id, const QDateTime &when, bool memo = false) {
        todo::TodoData t(id);
        t.IsMemo = memo;
        t.UpdateTodoTime(when);
        t.UpdateCreate();
        return t;
    }

    const QDateTime kNow = at(2024, 3, 14, 9, 30, 0);
    QTemporaryDir dir;
    std::unique_ptr<platform::Platform> platform;
};

} // namespace todo_test
