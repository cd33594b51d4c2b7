#pragma once

#include <vector>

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
    // The ids from 1 to max that have a note file, ascending: one listing of the notes' folder, so
    // nothing is tried per number up to a huge stored maximum.
    static std::vector<int> IdsWithFiles(int max);
};

} // namespace todo
