#pragma once

#include <QString>

#include "tracking/record.h"

namespace tracking {

// Sends a failed store operation to the toolkit's log: "Sleep log: <what> failed: <why>".
void logFailure(const char *what, const std::exception &error);

// For reads repeated every frame: logs a failure once, and again only when its text changes or
// after the read has succeeded in between.
class FailureLatch {
public:
    void failed(const char *what, const std::exception &error);
    void succeeded() { m_last.clear(); }

private:
    QString m_last;
};

// Runs fn; a RecordError (or any other exception) is logged and ends the operation. True when fn
// ran to its end.
template <class F> bool guarded(const char *what, F &&fn) {
    try {
        fn();
        return true;
    } catch (const std::exception &e) {
        logFailure(what, e);
        return false;
    }
}

} // namespace tracking
