#pragma once

#include <utility>
#include <vector>

#include <QString>

namespace app {

// Start-up measurement (--first-frame, read by scripts/measure-startup.sh): when each step of the
// start ended, in nanoseconds of the wall clock since the Unix epoch, so that a script that noted
// the time before starting the process can tell how long each step took.
class StartupMarks {
public:
    void mark(const char *step);
    // One line on stdout: "startup: main=<ns> store=<ns> ..." in the order marked.
    void print() const;

private:
    std::vector<std::pair<const char *, long long>> m_marks;
};

} // namespace app
