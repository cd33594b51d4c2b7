#include "toolkit/log.h"

#include <cstdio>
#include <execinfo.h>
#include <cxxabi.h>
#include <map>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>

namespace toolkit {
namespace {

struct LogState {
    std::map<int, Log::Subscriber> subscribers;
    int nextId = 1;
    bool echo = true;
};

LogState &state() {
    static LogState s;
    return s;
}

bool onMainThread() {
    auto *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

const char *typeName(LogType type) {
    switch (type) {
    case LogType::Error: return "error";
    case LogType::Assert: return "assert";
    case LogType::Warning: return "warning";
    case LogType::Log: return "info";
    case LogType::Exception: return "exception";
    }
    return "info";
}

// "binary(mangled+0x12) [0x...]" -> "demangled"
QString frameText(const char *symbol) {
    QString text = QString::fromLocal8Bit(symbol);
    const int open = text.indexOf(QLatin1Char('('));
    const int plus = text.indexOf(QLatin1Char('+'), open);
    if (open < 0 || plus <= open + 1)
        return text;
    const QByteArray mangled = text.mid(open + 1, plus - open - 1).toLatin1();
    int status = 0;
    char *demangled = abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status);
    if (status == 0 && demangled) {
        QString name = QString::fromLatin1(demangled);
        std::free(demangled);
        return name;
    }
    return QString::fromLatin1(mangled);
}

} // namespace

QString Log::captureStackTrace(int skipFrames) {
    void *frames[32];
    const int count = backtrace(frames, 32);
    char **symbols = backtrace_symbols(frames, count);
    QString trace;
    // Frame 0 is this function.
    for (int i = 1 + skipFrames; symbols && i < count; ++i) {
        trace += frameText(symbols[i]);
        trace += QLatin1Char('\n');
    }
    std::free(symbols);
    return trace;
}

void Log::write(const QString &message, LogType type) {
    if (!state().echo)
        return;
    std::fprintf(stderr, "[%s] %s\n", typeName(type), message.toUtf8().constData());
}

void Log::dispatch(const QString &message, const QString &stackTrace, LogType type) {
    if (!onMainThread()) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [message, stackTrace, type] { dispatch(message, stackTrace, type); },
            Qt::QueuedConnection);
        return;
    }
    write(message, type);
    // A subscriber may unsubscribe while it is called: iterate over a copy of the ids.
    std::vector<int> ids;
    for (const auto &[id, _] : state().subscribers)
        ids.push_back(id);
    for (int id : ids) {
        auto it = state().subscribers.find(id);
        if (it != state().subscribers.end())
            it->second(message, stackTrace, type);
    }
}

// The trace of a log call starts with the logging call itself (as a reader of the on-screen log
// expects to drop that first line); frames of the log's own machinery before it are cut.
static QString traceIfWanted() {
    // Capturing costs a few microseconds; skip it when nobody reads traces.
    if (state().subscribers.empty())
        return {};
    const QString trace = Log::captureStackTrace();
    static const QRegularExpression logCall(QStringLiteral("^toolkit::Log::(info|warning|error|assertion)\\(.*$"),
                                            QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = logCall.match(trace);
    return m.hasMatch() ? trace.mid(m.capturedStart()) : trace;
}

void Log::info(const QString &message) { dispatch(message, traceIfWanted(), LogType::Log); }
void Log::warning(const QString &message) { dispatch(message, traceIfWanted(), LogType::Warning); }
void Log::error(const QString &message) { dispatch(message, traceIfWanted(), LogType::Error); }
void Log::assertion(const QString &message) { dispatch(message, traceIfWanted(), LogType::Assert); }
void Log::exception(const QString &message, const QString &stackTrace) {
    dispatch(message, stackTrace, LogType::Exception);
}

int Log::subscribe(Subscriber subscriber) {
    const int id = state().nextId++;
    state().subscribers.emplace(id, std::move(subscriber));
    return id;
}

void Log::unsubscribe(int id) { state().subscribers.erase(id); }

void Log::setEchoToStderr(bool echo) { state().echo = echo; }

} // namespace toolkit
