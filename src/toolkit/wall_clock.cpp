/*
 * Answers now() from one replaceable function shared by the whole process; while that function is
 * empty, the device clock is read instead.
 */
#include "toolkit/wall_clock.h"

namespace toolkit {

namespace {
std::function<QDateTime()> &source() {
    static std::function<QDateTime()> s;
    return s;
}
} // namespace

QDateTime WallClock::now() {
    return source() ? source()() : QDateTime::currentDateTime();
}

void WallClock::setNow(std::function<QDateTime()> now) {
    source() = std::move(now);
}

void WallClock::freeze(const QDateTime &dt) {
    source() = [dt] { return dt; };
}

void WallClock::reset() {
    source() = nullptr;
}

} // namespace toolkit
