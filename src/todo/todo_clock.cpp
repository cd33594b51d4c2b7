#include "todo/todo_clock.h"

#include "toolkit/wall_clock.h"

namespace todo {

QDateTime TodoClock::Now() {
    return toolkit::WallClock::now();
}

void TodoClock::SetNow(std::function<QDateTime()> now) {
    toolkit::WallClock::setNow(std::move(now));
}

void TodoClock::Freeze(const QDateTime &dt) {
    toolkit::WallClock::freeze(dt);
}

void TodoClock::Reset() {
    toolkit::WallClock::reset();
}

} // namespace todo
