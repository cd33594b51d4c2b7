#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

namespace toolkit {

// A call stack, taken cheaply where it happens and named only when its text is first read: one
// frame a line, innermost first, "function (file:line)" from the program's debug information, or
// the symbol when there is none. Only frames of the program itself are kept: frames of shared
// libraries (Qt, the C library) and of the standard library's and Qt's plumbing say nothing to a
// reader of the app's log, and the text ends where the engine's frame loop or task scheduler
// called in. A trace can also be a given text (an exception's).
class StackTrace {
public:
    static constexpr int kMaxFrames = 8; // the program's own frames named, innermost first

    StackTrace() = default;
    StackTrace(const QString &text); // NOLINT: a given trace reads as itself
    StackTrace(const char *text) : StackTrace(QString::fromUtf8(text)) {}

    // The stack of the calling thread. from: the text a frame's function name starts with (its
    // namespace and class, say); the frames inside it are cut off, so the text starts at the
    // outermost frame that matches. Empty: it starts at the caller of here().
    static StackTrace here(const QString &from = {}, int skip = 0);
    // here(from).text(), at once.
    static QString capture(const QString &from = {});

    QString text() const;
    operator QString() const { return text(); } // NOLINT: reads wherever a text is expected
    bool isEmpty() const { return !m_data; }

private:
    struct Data;
    std::shared_ptr<Data> m_data;
};

} // namespace toolkit
