/*
 * Maps to-do ids to note file names and back, leaving the reading and deleting to FileIo. One
 * function builds the name, and the folder scan uses it again to check what it finds.
 */
#include "todo/todo_notes.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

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

std::vector<int> TodoNotes::IdsWithFiles(int max) {
    std::vector<int> ids;
    // Id 1 serves only to learn the folder; its file need not exist.
    const QString probe = FileIo::isRunningOnAndroid() ? FileIo::getFileName(_get_filename(1))
                                                       : FileIo::desktopPath(_get_filename(1));
    if (probe.isEmpty() || max <= 0)
        return ids;
    const QDir folder = QFileInfo(probe).absoluteDir();
    const QString head = QStringLiteral("TodoText_id"), tail = QStringLiteral(".txt");
    for (const QString &name : folder.entryList({head + QLatin1Char('*') + tail}, QDir::Files)) {
        const QStringView digits =
            QStringView(name).mid(head.size(), name.size() - head.size() - tail.size());
        bool ok = false;
        const int id = digits.toInt(&ok);
        // Only the name _get_filename gives (no sign, no leading zero) belongs to an id.
        if (ok && id >= 1 && id <= max && _get_filename(id) == name)
            ids.push_back(id);
    }
    // The folder's listing goes by name, which puts 10 before 2.
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace todo
