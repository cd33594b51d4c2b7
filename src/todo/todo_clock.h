#pragma once

#include <functional>

#include <QDateTime>

namespace todo {

// The to-do screens' "now": the app's wall clock (toolkit::WallClock), which tests set.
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
