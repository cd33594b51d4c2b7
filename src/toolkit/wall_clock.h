#pragma once

#include <functional>

#include <QDateTime>

namespace toolkit {

// The device's wall clock, the one "now" of every subsystem: the to-dos' times, the reports' stamps,
// the sleep log's records and the reminder schedule. Tests set it to make "one minute ago" exact.
// (The engine's frame clock, Time, is another thing: seconds since the engine started.)
class WallClock {
public:
    // Local date and time.
    static QDateTime now();
    // Milliseconds since 1970-01-01 00:00 UTC.
    static qint64 nowMs() { return now().toMSecsSinceEpoch(); }
    // An empty function gives the device clock back.
    static void setNow(std::function<QDateTime()> now);
    // now() answers dt until reset().
    static void freeze(const QDateTime &dt);
    static void reset();
};

} // namespace toolkit
