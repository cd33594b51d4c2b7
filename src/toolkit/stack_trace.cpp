#include "toolkit/stack_trace.h"

#include <backtrace.h>
#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace toolkit {
namespace {

struct Frame {
    QString function;
    QString place; // "file.cpp:12", or empty
};

backtrace_state *state() {
    // Read once, lazily: the program's own file, its symbol table and line tables.
    static backtrace_state *s = backtrace_create_state(
        nullptr, /*threaded*/ 1, [](void *, const char *, int) {}, nullptr);
    return s;
}

QString demangled(const char *name) {
    if (!name)
        return {};
    int status = 0;
    char *text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status == 0 && text) {
        QString result = QString::fromUtf8(text);
        std::free(text);
        return result;
    }
    return QString::fromUtf8(name);
}

// The base address of the program's own code (the executable; our libraries are linked into it).
const void *ownBase() {
    static const void *base = [] {
        Dl_info info{};
        return dladdr(reinterpret_cast<void *>(&state), &info) ? info.dli_fbase : nullptr;
    }();
    return base;
}

bool isOwn(uintptr_t pc) {
    Dl_info info{};
    return dladdr(reinterpret_cast<void *>(pc), &info) && info.dli_fbase == ownBase();
}

// Frames at one pc, innermost first: inlined calls come before the function they sit in.
void lookUp(uintptr_t pc, std::vector<Frame> &out) {
    if (!state())
        return;
    const std::size_t before = out.size();
    backtrace_pcinfo(
        state(), pc,
        [](void *data, uintptr_t, const char *file, int line, const char *function) -> int {
            if (!function)
                return 0;
            Frame f{demangled(function), {}};
            if (file) {
                const char *slash = std::strrchr(file, '/');
                f.place = QStringLiteral("%1:%2").arg(QString::fromUtf8(slash ? slash + 1 : file)).arg(line);
            }
            static_cast<std::vector<Frame> *>(data)->push_back(std::move(f));
            return 0;
        },
        [](void *, const char *, int) {}, &out);
    // The debug information names a function of an anonymous namespace by its bare name; the
    // symbol table has it whole. That serves the function the pc sits in (the last frame), not
    // the calls inlined into it.
    QString symbol;
    backtrace_syminfo(
        state(), pc,
        [](void *data, uintptr_t, const char *name, uintptr_t, uintptr_t) {
            if (name)
                *static_cast<QString *>(data) = demangled(name);
        },
        [](void *, const char *, int) {}, &symbol);
    if (out.size() == before) {
        if (!symbol.isEmpty())
            out.push_back({symbol, {}});
        return;
    }
    Frame &outer = out.back();
    if (!symbol.isEmpty() && !outer.function.contains(QLatin1String("::")))
        outer.function = symbol;
}

// Each pc is looked up once: a log line from the same place costs little the next time.
void framesAt(uintptr_t pc, std::vector<Frame> &out) {
    static std::mutex mutex;
    static std::unordered_map<uintptr_t, std::vector<Frame>> known;
    std::lock_guard lock(mutex);
    auto it = known.find(pc);
    if (it == known.end()) {
        std::vector<Frame> frames;
        if (isOwn(pc))
            lookUp(pc, frames);
        it = known.emplace(pc, std::move(frames)).first;
    }
    out.insert(out.end(), it->second.begin(), it->second.end());
}

bool isPlumbing(const QString &function) {
    return function.startsWith(QLatin1String("std::")) || function.startsWith(QLatin1String("void std::")) ||
           function.startsWith(QLatin1String("QtPrivate::")) ||
           function.contains(QLatin1String("::qt_static_metacall(")) ||
           function.contains(QLatin1String("::qt_metacall("));
}

// The engine's frame loop and task scheduler call every behaviour and task: what lies beyond them
// is the same for every message. Their inlined helpers carry short names, so their files tell too.
bool isFrameLoop(const Frame &f) {
    for (const char *loop : {"toolkit::Engine::", "toolkit::Scheduler::"})
        if (f.function.startsWith(QLatin1String(loop)) ||
            f.function.startsWith(QLatin1String("void ") + QLatin1String(loop)))
            return true;
    for (const char *file : {"engine.cpp:", "engine.h:", "scheduler.cpp:", "scheduler.h:", "task.h:"})
        if (f.place.startsWith(QLatin1String(file)))
            return true;
    return false;
}

} // namespace

struct StackTrace::Data {
    std::vector<uintptr_t> pcs;
    QString from;
    mutable std::once_flag named;
    mutable QString text;
};

StackTrace::StackTrace(const QString &text) {
    if (text.isEmpty())
        return;
    m_data = std::make_shared<Data>();
    std::call_once(m_data->named, [] {});
    m_data->text = text;
}

StackTrace StackTrace::here(const QString &from, int skip) {
    StackTrace trace;
    if (!state())
        return trace;
    trace.m_data = std::make_shared<Data>();
    trace.m_data->from = from;
    backtrace_simple(
        state(), /*this function*/ 1 + skip,
        [](void *data, uintptr_t pc) -> int {
            auto *list = static_cast<std::vector<uintptr_t> *>(data);
            list->push_back(pc);
            return list->size() < 64 ? 0 : 1;
        },
        [](void *, const char *, int) {}, &trace.m_data->pcs);
    return trace;
}

QString StackTrace::capture(const QString &from) {
    return here(from, 1).text();
}

namespace {

QString named(const std::vector<uintptr_t> &pcs, const QString &from) {
    std::vector<Frame> frames;
    for (uintptr_t pc : pcs)
        framesAt(pc, frames);

    std::size_t first = 0;
    if (!from.isEmpty()) {
        while (first < frames.size() && !frames[first].function.startsWith(from))
            ++first;
        if (first == frames.size())
            first = 0; // not found (a program without symbols): everything
        else
            while (first + 1 < frames.size() && frames[first + 1].function.startsWith(from))
                ++first;
    }
    QString text;
    int kept = 0;
    bool outsideLoop = false; // a frame kept after the first that is not the frame loop's own
    for (std::size_t i = first; i < frames.size() && kept < StackTrace::kMaxFrames; ++i) {
        const Frame &f = frames[i];
        if (i > first && isPlumbing(f.function))
            continue;
        if (i > first) {
            const bool loop = isFrameLoop(f);
            if (loop && outsideLoop)
                break;
            outsideLoop = outsideLoop || !loop;
        }
        text += f.function;
        if (!f.place.isEmpty())
            text += QStringLiteral(" (") + f.place + QLatin1Char(')');
        text += QLatin1Char('\n');
        ++kept;
        if (f.function == QLatin1String("main"))
            break;
    }
    return text;
}

} // namespace

QString StackTrace::text() const {
    if (!m_data)
        return {};
    std::call_once(m_data->named, [d = m_data.get()] { d->text = named(d->pcs, d->from); });
    return m_data->text;
}

} // namespace toolkit
