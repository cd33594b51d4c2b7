/*
 * Appends a name and a nanosecond reading on each call and prints the collected list on one
 * flushed line; names are kept as bare pointers, so they must outlive the printing.
 */
#include "startup_marks.h"

#include <chrono>
#include <cstdio>

namespace app {

void StartupMarks::mark(const char *step) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    m_marks.emplace_back(step, std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

void StartupMarks::print() const {
    std::printf("startup:");
    for (const auto &[step, ns] : m_marks)
        std::printf(" %s=%lld", step, ns);
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace app
