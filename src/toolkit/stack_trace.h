#pragma once

#include <QString>

namespace toolkit {

// The call stack of the calling thread as text, one frame a line, innermost first. Frames are named
// "function (file:line)" from the program's debug information, or by their symbol when there is
// none. Only frames of the program itself are kept: frames of shared libraries (Qt, the C library)
// and of the standard library's and Qt's plumbing say nothing to a reader of the app's log, and the
// trace ends where the engine's frame loop or task scheduler called in.
class StackTrace {
public:
    static constexpr int kMaxFrames = 8; // the program's own frames kept, innermost first

    // from: the text a frame's function name starts with (its namespace and class, say); the frames
    // inside it are cut off, so the trace starts at the outermost frame that matches. Empty: the
    // trace starts at the caller of capture.
    static QString capture(const QString &from = {});
};

} // namespace toolkit
