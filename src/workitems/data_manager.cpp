#include "workitems/data_manager.h"

#include <algorithm>
#include <limits>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "platform/text_file.h"
#include "toolkit/log.h"
#include "workitems/name_lists.h"

namespace workitems {
namespace {

const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

// Walks the lines of a text without copying it: a line ends at LF, CR LF or CR; a terminator at the
// very end does not start another line.
class LineReader {
public:
    explicit LineReader(QStringView text) : m_text(text) {}
    bool atEnd() const { return m_pos >= m_text.size(); }
    int number() const { return m_number; } // lines taken so far
    bool next(QStringView &line) {
        if (atEnd())
            return false;
        const QChar *data = m_text.data();
        const qsizetype size = m_text.size();
        qsizetype end = m_pos;
        while (end < size && data[end] != u'\n' && data[end] != u'\r')
            ++end;
        line = m_text.sliced(m_pos, end - m_pos);
        if (end < size && data[end] == u'\r' && end + 1 < size && data[end + 1] == u'\n')
            m_pos = end + 2;
        else
            m_pos = end + 1;
        ++m_number;
        return true;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
    int m_number = 0;
};

// A 32-bit decimal integer: blanks around it and one leading sign are accepted, nothing else.
bool parseInt(QStringView text, int &value) {
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return false;
    long long v = 0;
    const long long limit =
        negative ? -static_cast<long long>(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - u'0');
        if (v > limit)
            return false;
    }
    value = int(negative ? -v : v);
    return true;
}

ReadResult fail(ReadError *error, int line, const QString &message) {
    if (error) {
        error->line = line;
        error->message = message;
    }
    return ReadResult::Failed;
}

} // namespace

QString ReadError::text() const {
    return line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(message) : message;
}

QString DataManager::lineTerminator() {
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}

QString DataManager::Format(const std::vector<ItemList> &items, const QStringList &workTypes,
                            const QStringList &tags) {
    const QString nl = lineTerminator();
    qsizetype size = 16;
    for (const ItemList &item : items)
        size += item.productName.size() + item.supermarket.size() + item.tag.size() + 16;
    for (const QString &name : tags)
        size += name.size() + 2;
    for (const QString &name : workTypes)
        size += name.size() + 2;
    QString out;
    out.reserve(size);
    auto line = [&](const QString &text) {
        out += singleLine(text);
        out += nl;
    };
    auto number = [&](qsizetype n) {
        out += QString::number(n);
        out += nl;
    };
    number(qsizetype(items.size()));
    for (const ItemList &item : items) {
        line(item.productName);
        number(static_cast<std::int32_t>(item.priority));
        line(item.supermarket);
        line(item.tag);
        line(item.bought ? kTrue : kFalse);
    }
    number(tags.size());
    for (const QString &name : tags)
        line(name);
    number(workTypes.size());
    for (const QString &name : workTypes)
        line(name);
    return out;
}

ReadResult DataManager::Parse(QStringView text, std::vector<ItemList> &items, QStringList &workTypes,
                              QStringList &tags, ReadError *error) {
    LineReader lines(text);
    QStringView line;
    auto readCount = [&](int &n, const char *what) -> bool {
        if (!lines.next(line)) {
            fail(error, lines.number() + 1,
                 QStringLiteral("the file ends where %1 should stand").arg(QLatin1String(what)));
            return false;
        }
        if (!parseInt(line, n)) {
            fail(error, lines.number(),
                 QStringLiteral("%1 \"%2\" is not a whole number").arg(QLatin1String(what), line.toString()));
            return false;
        }
        return true;
    };
    auto readText = [&](QString &into, const char *what) -> bool {
        if (!lines.next(line)) {
            fail(error, lines.number() + 1,
                 QStringLiteral("the file ends where %1 should stand").arg(QLatin1String(what)));
            return false;
        }
        into = line.toString();
        return true;
    };
    // Work types and tags repeat from item to item: the same text shares one string, so a long
    // list holds each of them once.
    auto readShared = [&](QString &into, QString &previous, const char *what) -> bool {
        if (!lines.next(line)) {
            fail(error, lines.number() + 1,
                 QStringLiteral("the file ends where %1 should stand").arg(QLatin1String(what)));
            return false;
        }
        if (line != previous)
            previous = line.toString();
        into = previous;
        return true;
    };
    QString lastWorkType;
    QString lastTag;

    int count = 0;
    if (!readCount(count, "the item count"))
        return ReadResult::Failed;
    if (count > kMaxListItems) {
        fail(error, lines.number(),
             QStringLiteral("the file holds %1 items, more than the %2 a list takes")
                 .arg(count)
                 .arg(kMaxListItems));
        if (error)
            error->tooLarge = true;
        return ReadResult::Failed;
    }
    // The count is trusted for a reservation only as far as the text can hold items (an item takes
    // at least 6 characters: five line ends and a priority digit).
    items.reserve(items.size() + std::size_t(std::clamp<qsizetype>(count, 0, text.size() / 6)));
    for (int i = 0; i < count; ++i) {
        ItemList item;
        int priority = 0;
        if (!readText(item.productName, "an item name") || !readCount(priority, "a priority") ||
            !readShared(item.supermarket, lastWorkType, "a work type") ||
            !readShared(item.tag, lastTag, "a tag"))
            return ReadResult::Failed;
        item.priority = static_cast<Priority>(priority);
        if (!lines.next(line))
            return fail(error, lines.number() + 1,
                        QStringLiteral("the file ends where a done mark should stand"));
        item.bought = line == kTrue;
        items.push_back(std::move(item));
    }
    auto readNames = [&](QStringList &into, const char *countName, const char *name) -> bool {
        int n = 0;
        if (!readCount(n, countName))
            return false;
        for (int i = 0; i < n; ++i) {
            QString value;
            if (!readText(value, name))
                return false;
            into.append(std::move(value));
        }
        return true;
    };
    if (!lines.atEnd() && !readNames(tags, "the tag count", "a tag"))
        return ReadResult::Failed;
    if (!lines.atEnd() && !readNames(workTypes, "the work-type count", "a work type"))
        return ReadResult::Failed;
    return ReadResult::Ok;
}

ReadResult DataManager::ParseBytes(QByteArrayView bytes, std::vector<ItemList> &items, QStringList &workTypes,
                                   QStringList &tags, ReadError *error, bool *validUtf8) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(bytes);
    if (validUtf8)
        *validUtf8 = !decode.hasError();
    return Parse(text, items, workTypes, tags, error);
}

bool DataManager::ReadBytes(const QString &filePath, QByteArray &bytes, ReadError &error) {
    QFile file(filePath);
    error = ReadError();
    if (!file.open(QIODevice::ReadOnly)) {
        error.message = QStringLiteral("cannot open the file: %1").arg(file.errorString());
        return false;
    }
    if (file.size() > kMaxListFileBytes) {
        error.message = QStringLiteral("the file is %1 MB, larger than the %2 MB a list takes")
                            .arg(file.size() / (1024 * 1024))
                            .arg(kMaxListFileBytes / (1024 * 1024));
        error.tooLarge = true;
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error.message = QStringLiteral("cannot read the file: %1").arg(file.errorString());
        return false;
    }
    return true;
}

bool DataManager::SerializeData(const QString &filePath, const std::vector<ItemList> &listOfItems,
                                const QStringList &listOfSM, const QStringList &TagListToFill,
                                QString *error) const {
    QString why;
    const QString folder = QFileInfo(filePath).absolutePath();
    bool ok = QDir().mkpath(folder);
    if (!ok)
        why = QStringLiteral("cannot create the folder %1").arg(folder);
    else
        ok = platform::TextFile::write(filePath, Format(listOfItems, listOfSM, TagListToFill), &why);
    if (ok)
        return true;
    toolkit::Log::error(QStringLiteral("Cannot write %1: %2").arg(filePath, why));
    if (error)
        *error = why;
    return false;
}

ReadResult DataManager::DeserializeData(const QString &filePath, std::vector<ItemList> &itemListToFill,
                                        QStringList &SMListToFill, QStringList &TagListToFill,
                                        ReadError *error) const {
    if (!QFileInfo::exists(filePath)) {
        if (!error)
            toolkit::Log::info(QStringLiteral("Cannot find file."));
        return ReadResult::Missing;
    }
    ReadError local;
    ReadError &err = error ? *error : local;
    QByteArray bytes;
    const ReadResult result = ReadBytes(filePath, bytes, err)
                                  ? ParseBytes(bytes, itemListToFill, SMListToFill, TagListToFill, &err)
                                  : ReadResult::Failed;
    if (result == ReadResult::Failed && !error)
        toolkit::Log::error(QStringLiteral("Cannot read %1, %2").arg(filePath, err.text()));
    return result;
}

void DataManager::ResetDataFile(const QString &fileName) const {
    platform::TextFile::remove(fileName);
    platform::TextFile::remove(fileName + QStringLiteral(".meta"));
}

QString DataManager::MoveAside(const QString &filePath, QString *error, const QString &marker) {
    const QString base =
        filePath + marker + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = base + QStringLiteral("-%1").arg(n);
    QFile file(filePath);
    if (!file.rename(target)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    return target;
}

QString ListFile::fileName() const {
    return QFileInfo(path).fileName();
}

ListFile::Stamp ListFile::stampOf(const QString &path) {
#ifdef Q_OS_UNIX
    // A plain stat: this runs on every frame while a damaged file waits to be mended.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true, qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
            qint64(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec};
#else
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {true, info.size(), info.lastModified().toMSecsSinceEpoch() * 1'000'000,
            info.metadataChangeTime().toMSecsSinceEpoch() * 1'000'000};
#endif
}

ReadResult ListFile::read(const DataManager &, std::vector<ItemList> &items, QStringList &workTypes,
                          QStringList &tags) {
    m_stamp = stampOf(path);
    m_digest = 0;
    notUtf8 = false;
    if (!m_stamp.exists) {
        // A missing file after a failed read means someone took it away: nothing is left to protect.
        readFailed = false;
        return ReadResult::Missing;
    }
    ReadError error;
    QByteArray bytes;
    bool validUtf8 = true;
    ReadResult result = ReadResult::Failed;
    if (DataManager::ReadBytes(path, bytes, error)) {
        m_digest = qHash(bytes);
        result = DataManager::ParseBytes(bytes, items, workTypes, tags, &error, &validUtf8);
    }
    readFailed = result == ReadResult::Failed;
    if (readFailed)
        lastError = error;
    notUtf8 = !validUtf8;
    return result;
}

bool ListFile::unchangedSinceRead() {
    const Stamp now = stampOf(path);
    if (now == m_stamp)
        return true;
    if (now.exists != m_stamp.exists || now.size != m_stamp.size || !now.exists)
        return false;
    // Touched, or written again within the stamp's resolution: the bytes decide.
    ReadError error;
    QByteArray bytes;
    if (!DataManager::ReadBytes(path, bytes, error) || qHash(bytes) != m_digest)
        return false;
    m_stamp = now;
    return true;
}

bool ListFile::write(const DataManager &data, const std::vector<ItemList> &items,
                     const QStringList &workTypes, const QStringList &tags) {
    keptAs.clear();
    keptNotUtf8 = false;
    if ((readFailed || notUtf8) && QFileInfo::exists(path)) {
        const bool unreadable = readFailed;
        QString why;
        const QString aside = DataManager::MoveAside(
            path, &why, unreadable ? QStringLiteral(".unreadable-") : QStringLiteral(".not-utf8-"));
        if (aside.isEmpty()) {
            toolkit::Log::error(QStringLiteral("%1 %2 and cannot be moved aside (%3); it is left unchanged "
                                               "and the list is not saved to it")
                                    .arg(path,
                                         unreadable ? QStringLiteral("could not be read")
                                                    : QStringLiteral("is not valid UTF-8"),
                                         why));
            return false;
        }
        if (unreadable)
            toolkit::Log::warning(QStringLiteral("%1 could not be read (%2); it is kept as %3")
                                      .arg(path, lastError.text(), aside));
        else
            toolkit::Log::warning(
                QStringLiteral("%1 was not valid UTF-8; its original bytes are kept as %2").arg(path, aside));
        keptAs = aside;
        keptNotUtf8 = !unreadable;
    }
    readFailed = false;
    notUtf8 = false;
    return data.SerializeData(path, items, workTypes, tags);
}

} // namespace workitems
