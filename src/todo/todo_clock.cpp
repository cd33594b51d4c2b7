#include "todo/todo_clock.h"

namespace todo {
namespace {

std::function<QDateTime()> &clock() {
    static std::function<QDateTime()> now;
    return now;
}

} // namespace

QDateTime TodoClock::Now() {
    return clock() ? clock()() : QDateTime::currentDateTime();
}

void TodoClock::SetNow(std::function<QDateTime()> now) {
    clock() = std::move(now);
}

void TodoClock::Freeze(const QDateTime &dt) {
    clock() = [dt] { return dt; };
}

void TodoClock::Reset() {
    clock() = nullptr;
}

} // namespace todo
