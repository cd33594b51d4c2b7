#pragma once

#include <functional>

#include <QString>

namespace toolkit {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The app's log stream. Every message goes to stderr and to each subscriber, always on the main
// thread: a message from another thread is queued to it. The stack trace is a text of one frame per
// line, innermost first (the logging call itself is the first line).
class Log {
public:
    using Subscriber = std::function<void(const QString &message, const QString &stackTrace, LogType type)>;

    static void info(const QString &message);
    static void warning(const QString &message);
    static void error(const QString &message);
    static void assertion(const QString &message);
    // An exception keeps the trace it was given; the other kinds capture the caller's trace.
    static void exception(const QString &message, const QString &stackTrace);

    static int subscribe(Subscriber subscriber);
    static void unsubscribe(int id);

    // Silences stderr (tests that log on purpose); subscribers still get everything.
    static void setEchoToStderr(bool echo);

    static QString captureStackTrace(int skipFrames = 0);

private:
    static void dispatch(const QString &message, const QString &stackTrace, LogType type);
    static void write(const QString &message, LogType type);
};

} // namespace toolkit
