// The status a list screen shows about reading and saving its files.
#include "workitems/list_file_report.h"

#include <QFileInfo>

#include "toolkit/log.h"

namespace workitems {

QStringList ListFileReport::reportReads(const std::vector<Read> &reads) {
    QStringList failed;
    QStringList failures;
    for (const Read &read : reads) {
        if (!read.file->readFailed)
            continue;
        failed << read.file->fileName();
        failures << QStringLiteral("Cannot read %1, %2").arg(read.file->path, read.file->lastError.text());
    }
    const QString failure = failures.join(QLatin1Char('\n'));
    if (failure.isEmpty() || failure != m_lastFailure) {
        for (const Read &read : reads)
            if (read.result == ReadResult::Missing)
                toolkit::Log::info(QStringLiteral("Cannot find file."));
        for (const QString &line : std::as_const(failures))
            toolkit::Log::error(line);
    }
    for (const Read &read : reads)
        if (read.file->notUtf8)
            toolkit::Log::warning(QStringLiteral("%1 is not valid UTF-8: what could not be decoded shows as "
                                                 "replacement characters, and the original is kept aside at "
                                                 "the next save")
                                      .arg(read.file->path));
    m_lastFailure = failure;
    return failed;
}

QStringList ListFileReport::writeAll(const DataManager &data, std::initializer_list<Write> writes,
                                     const QStringList &workTypes, const QStringList &tags) {
    QStringList notSaved;
    QStringList kept;
    for (const Write &write : writes) {
        if (!write.file->write(data, *write.items, workTypes, tags))
            notSaved << write.file->fileName();
        if (write.file->keptAs.isEmpty())
            continue;
        const QString aside = QFileInfo(write.file->keptAs).fileName();
        if (write.file->keptNotUtf8)
            kept
                << QStringLiteral("%1 was not UTF-8, original kept as %2").arg(write.file->fileName(), aside);
        else
            kept << QStringLiteral("unreadable %1 kept as %2").arg(write.file->fileName(), aside);
    }
    m_notice = kept.join(QStringLiteral("; "));
    return notSaved;
}

QString ListFileReport::withNotice(const QString &text) const {
    return m_notice.isEmpty() ? text : text + QStringLiteral("; ") + m_notice;
}

} // namespace workitems
