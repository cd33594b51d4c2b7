#pragma once

#include <functional>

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

// What the user is told when a change was not stored.
struct NotSaved {
    static inline const QString Title = QStringLiteral("Not saved");
    // Why, for the error that stopped the change.
    static QString reason(const std::exception &error);
};

// The text shown over a history or a running sleep that could not be read.
extern const QString HistoryUnreadableText; // "The sleep history could not be read. It is kept unchanged."
extern const QString ActiveUnreadableText;  // "The running sleep could not be read."
extern const QString CounterUnreadableText; // "The record counter could not be read. It is kept unchanged."

// Runs fn, a change the user asked for. A failure (a stored text that cannot be read, a write the
// store did not commit) is logged and shown on the tracking screen as "Not saved" with its
// reason; the store then holds what it held. True when fn ran to its end.
bool storeChange(const char *what, const std::function<void()> &fn);

} // namespace tracking
