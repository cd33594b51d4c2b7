#include "toolkit/log.h"

#include <cstdio>
#include <map>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>

#include "toolkit/stack_trace.h"

namespace toolkit {
namespace {

struct Subscription {
    Log::Subscriber deliver;
    Log::TraceWanted wantsTrace; // empty: every kind
};

struct LogState {
    std::map<int, Subscription> subscribers;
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
    case LogType::Error:
        return "error";
    case LogType::Assert:
        return "assert";
    case LogType::Warning:
        return "warning";
    case LogType::Log:
        return "info";
    case LogType::Exception:
        return "exception";
    }
    return "info";
}

} // namespace

QString Log::captureStackTrace(int skipFrames) {
    // The caller of this function is the first line.
    QString trace = StackTrace::capture(QStringLiteral("toolkit::Log::captureStackTrace("));
    for (int i = 0; i < skipFrames + 1; ++i) {
        const qsizetype nl = trace.indexOf(QLatin1Char('\n'));
        trace = nl < 0 ? QString() : trace.mid(nl + 1);
    }
    return trace;
}

// Information lines reach stderr only when this category's info level is on: off unless
// QT_LOGGING_RULES or --verbose (setVerbose) turns it on. Warnings and errors always do.
Q_LOGGING_CATEGORY(lcInfo, "vextorn.info", QtWarningMsg)

const QLoggingCategory &Log::infoCategory() {
    return lcInfo();
}

void Log::setVerbose(bool verbose) {
    QLoggingCategory::setFilterRules(verbose ? QStringLiteral("vextorn.info.info=true") : QString());
}

void Log::write(const QString &message, LogType type) {
    if (!state().echo)
        return;
    if (type == LogType::Log && !lcInfo().isInfoEnabled())
        return;
    std::fprintf(stderr, "[%s] %s\n", typeName(type), message.toUtf8().constData());
}

void Log::dispatch(const QString &message, const StackTrace &stackTrace, LogType type) {
    if (!onMainThread()) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [message, stackTrace, type] { dispatch(message, stackTrace, type); }, Qt::QueuedConnection);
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
            it->second.deliver(message, stackTrace, type);
    }
}

// The trace of a log call starts with the logging call itself (a reader of the on-screen log drops
// that first line); the frames of the log's own machinery inside it are cut. Capturing costs some
// microseconds: it is skipped when no subscriber reads traces of this kind.
static StackTrace traceIfWanted(LogType type) {
    bool wanted = false;
    for (const auto &[id, s] : state().subscribers)
        if (!s.wantsTrace || s.wantsTrace(type)) {
            wanted = true;
            break;
        }
    return wanted ? StackTrace::here(QStringLiteral("toolkit::Log::")) : StackTrace();
}

void Log::info(const QString &message) {
    dispatch(message, traceIfWanted(LogType::Log), LogType::Log);
}
void Log::warning(const QString &message) {
    dispatch(message, traceIfWanted(LogType::Warning), LogType::Warning);
}
void Log::error(const QString &message) {
    dispatch(message, traceIfWanted(LogType::Error), LogType::Error);
}
void Log::assertion(const QString &message) {
    dispatch(message, traceIfWanted(LogType::Assert), LogType::Assert);
}
void Log::exception(const QString &message, const StackTrace &stackTrace) {
    dispatch(message, stackTrace, LogType::Exception);
}

int Log::subscribe(Subscriber subscriber, TraceWanted wantsTrace) {
    const int id = state().nextId++;
    state().subscribers.emplace(id, Subscription{std::move(subscriber), std::move(wantsTrace)});
    return id;
}

void Log::unsubscribe(int id) {
    state().subscribers.erase(id);
}

void Log::setEchoToStderr(bool echo) {
    state().echo = echo;
}

} // namespace toolkit
