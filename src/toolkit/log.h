#pragma once

#include <functional>

#include <QString>

#include "toolkit/stack_trace.h"

class QLoggingCategory;

namespace toolkit {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The app's log stream. Every message goes to each subscriber, always on the main thread (a message
// from another thread is queued to it), and to stderr: warnings and errors always, information
// lines only while infoCategory() has its info level on. The stack trace is a text of one frame per
// line, innermost first, of the program's own frames (StackTrace); the logging call itself is the
// first line.
class Log {
public:
    // The trace is named when it is first read: a subscriber that keeps it unread pays little.
    using Subscriber =
        std::function<void(const QString &message, const StackTrace &stackTrace, LogType type)>;
    // Whether a subscriber reads the trace of a message of this kind; it gets an empty one otherwise.
    using TraceWanted = std::function<bool(LogType type)>;

    static void info(const QString &message);
    static void warning(const QString &message);
    static void error(const QString &message);
    static void assertion(const QString &message);
    // An exception keeps the trace it was given (a text, or a StackTrace::here() named when read);
    // the other kinds capture the caller's trace.
    static void exception(const QString &message, const StackTrace &stackTrace);

    // Without wantsTrace the subscriber gets a trace with every message.
    static int subscribe(Subscriber subscriber, TraceWanted wantsTrace = {});
    static void unsubscribe(int id);

    // Silences stderr (tests that log on purpose); subscribers still get everything.
    static void setEchoToStderr(bool echo);

    // "vextorn.info": on stderr, information lines follow its info level (off by default).
    static const QLoggingCategory &infoCategory();
    // Turns information lines on stderr on (--verbose) or back to the logging rules.
    static void setVerbose(bool verbose);

    // The caller's trace, less skipFrames of its innermost frames.
    static QString captureStackTrace(int skipFrames = 0);

private:
    static void dispatch(const QString &message, const StackTrace &stackTrace, LogType type);
    static void write(const QString &message, LogType type);
};

} // namespace toolkit
