#pragma once

#include <functional>

#include <QDateTime>

namespace todo {

// The to-do screens' "now": the device's local wall-clock date and time. Tests replace it to make
// "one minute ago" exact.
class TodoClock {
public:
    static QDateTime Now();
    // An empty function restores the device clock.
    static void SetNow(std::function<QDateTime()> now);
    // Now() always answers dt until Reset().
    static void Freeze(const QDateTime &dt);
    static void Reset();
};

} // namespace todo
