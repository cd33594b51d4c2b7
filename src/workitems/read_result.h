#pragma once

#include <QString>
#include <QtGlobal>

namespace workitems {

enum class ReadResult {
    Ok,      // the whole file was read
    Missing, // no file at that path; nothing was added
    Failed,  // unreadable or not in the line format; what came before the failing line was added
};

// Why a read failed: the 1-based number of the line at fault (0 when the file could not be opened)
// and a sentence saying what was wrong there. tooLarge marks a file refused for its size or its item
// count, which is left unread.
struct ReadError {
    int line = 0;
    QString message;
    bool tooLarge = false;
    QString text() const;
};

// The largest list file a screen opens: beyond either limit the file is refused, not read, so that
// the app never holds more than a few hundred MB for a list.
constexpr qint64 kMaxListFileBytes = 100LL * 1024 * 1024;
constexpr int kMaxListItems = 1'000'000;

} // namespace workitems
