/*
 * Gives each test its own platform over a fresh temporary folder, plus short builders for times
 * and records. Tests read and write raw keys through the fixture and move time by assigning to the
 * member that the clock reads.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QTemporaryDir>

#include "platform/platform.h"
#include "tracking/date_time.h"
#include "tracking/record.h"

namespace tracking_test {

inline tracking::DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return tracking::DateTime::fromParts(y, mo, d, h, mi, s, ms);
}

inline std::string mil(tracking::DateTime t) {
    return tracking::Record::toDateTimeMil(t);
}

inline tracking::Record rec(int id, tracking::DateTime start, tracking::DateTime end, std::string hint = {}) {
    return tracking::Record(id, mil(start), mil(end), std::move(hint));
}

// A preference store in a temporary folder and a clock that shows `now`.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform = std::make_unique<platform::Platform>(platform::Folders::under(dir.path()), false);
        // Captures the fixture itself, so assigning `now` mid-test takes effect at the next
        // reading; TearDown resets the clock before the fixture is gone.
        tracking::Clock::setNow([this] { return now; });
    }
    void TearDown() override {
        tracking::Clock::reset();
        platform.reset();
    }
    platform::PreferenceStore &prefs() { return platform->prefs(); }
    QString stored(const char *key) { return prefs().getString(QString::fromLatin1(key)); }
    void store(const char *key, const QString &value) { prefs().setString(QString::fromLatin1(key), value); }

    // Declared before `platform`, so it is destroyed later and the folder outlasts the store.
    QTemporaryDir dir;
    std::unique_ptr<platform::Platform> platform;
    tracking::DateTime now = at(2021, 3, 16, 12, 0);
};

} // namespace tracking_test
