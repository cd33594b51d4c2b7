#include "todo/todo_notes.h"

#include "todo/file_io.h"

namespace todo {

QString TodoNotes::_get_filename(int id) {
    return QStringLiteral("TodoText_id") + QString::number(id) + QStringLiteral(".txt");
}

QString TodoNotes::GetTextFromId(int id) {
    return FileIo::Load(_get_filename(id));
}

bool TodoNotes::DeleteFile(int id) {
    return FileIo::Delete(_get_filename(id));
}

} // namespace todo
