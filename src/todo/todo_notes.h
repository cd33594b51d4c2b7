#pragma once

#include <QString>

namespace todo {

// The note file of a to-do: "TodoText_id" + id + ".txt", read and written through FileIo.
// The note editor behaviour derives from this class, so these are also reached as
// TodoText::_get_filename, TodoText::GetTextFromId and TodoText::DeleteFile.
class TodoNotes {
public:
    // To-do 12 -> "TodoText_id12.txt".
    static QString _get_filename(int id);
    // "" when the to-do has no readable note file.
    static QString GetTextFromId(int id);
    // True when the note file is gone afterwards (also when there was none).
    static bool DeleteFile(int id);
};

} // namespace todo
