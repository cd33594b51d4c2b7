#include "workitems/list_file.h"

#include <algorithm>
#include <utility>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "toolkit/log.h"
#include "workitems/data_manager.h"
#include "workitems/items_parser.h"

namespace workitems {
namespace {

constexpr qint64 kShare = 1 << 20;                // bytes read at a time when no budget says otherwise
constexpr auto kDigest = QCryptographicHash::Md5; // detects a change, no more

} // namespace

struct ListFile::Reading {
    Reading(std::vector<ItemList> &items, QStringList &workTypes, QStringList &tags)
        : parser(items, workTypes, tags), digest(kDigest) {}
    QFile file;
    ItemsParser parser;
    QCryptographicHash digest;
    QByteArray carry; // the start of a line whose end is not read yet
    bool first = true;
    bool validUtf8 = true;
};

ListFile::ListFile(QString filePath) : path(std::move(filePath)) {}
ListFile::~ListFile() = default;
ListFile::ListFile(ListFile &&) noexcept = default;
ListFile &ListFile::operator=(ListFile &&) noexcept = default;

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

QByteArray ListFile::digestOf(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash digest(kDigest);
    if (!digest.addData(&file))
        return {};
    return digest.result();
}

void ListFile::beginRead(std::vector<ItemList> &items, QStringList &workTypes, QStringList &tags) {
    m_reading.reset();
    m_stamp = stampOf(path);
    m_digest.clear();
    if (!m_stamp.exists) {
        // A missing file after a failed read means someone took it away: nothing is left to protect.
        endRead(ReadResult::Missing, {}, true);
        return;
    }
    ReadError error;
    if (m_stamp.size > kMaxListFileBytes) {
        error.message = QStringLiteral("the file is %1 MB, larger than the %2 MB a list takes")
                            .arg(m_stamp.size / (1024 * 1024))
                            .arg(kMaxListFileBytes / (1024 * 1024));
        error.tooLarge = true;
        endRead(ReadResult::Failed, error, true);
        return;
    }
    m_reading = std::make_unique<Reading>(items, workTypes, tags);
    m_reading->file.setFileName(path);
    if (!m_reading->file.open(QIODevice::ReadOnly)) {
        error.message = QStringLiteral("cannot open the file: %1").arg(m_reading->file.errorString());
        endRead(ReadResult::Failed, error, true);
    }
}

bool ListFile::continueRead(qint64 budget) {
    if (!m_reading)
        return true;
    Reading &r = *m_reading;
    QByteArray chunk = r.file.read(std::max<qint64>(budget, 4096));
    if (r.file.error() != QFileDevice::NoError) {
        ReadError error;
        error.message = QStringLiteral("cannot read the file: %1").arg(r.file.errorString());
        endRead(ReadResult::Failed, error, r.validUtf8);
        return true;
    }
    r.digest.addData(chunk);
    const bool atEnd = chunk.isEmpty() || r.file.atEnd();
    const qsizetype carried = r.carry.size(); // holds no line end, but for a CR at its very end
    if (carried)
        chunk.prepend(std::exchange(r.carry, {}));
    if (!atEnd) {
        // Parse whole lines only; a line end splits no UTF-8 sequence. A CR at the very end may be
        // the first half of CR LF: it waits for the next share.
        qsizetype cut = -1;
        for (qsizetype i = chunk.size() - 1; i >= std::max<qsizetype>(0, carried - 1) && cut < 0; --i)
            if (chunk[i] == '\n' || (chunk[i] == '\r' && i + 1 < chunk.size()))
                cut = i;
        r.carry = chunk.sliced(cut + 1);
        chunk.truncate(cut + 1);
    }
    QByteArrayView bytes(chunk);
    if (r.first && bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (!bytes.isEmpty())
        r.first = false;
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(bytes);
    r.validUtf8 = r.validUtf8 && !decode.hasError();
    if (!r.parser.feed(text)) {
        // The rest of the file still counts for the digest: a retry over the same bytes is then
        // known to fail the same way without reading them again.
        if (r.digest.addData(&r.file))
            m_digest = r.digest.result();
        endRead(ReadResult::Failed, r.parser.error(), r.validUtf8);
        return true;
    }
    if (!atEnd)
        return false;
    m_digest = r.digest.result();
    const ReadResult result = r.parser.finish();
    endRead(result, r.parser.error(), r.validUtf8);
    return true;
}

void ListFile::cancelRead() {
    m_reading.reset();
}

void ListFile::endRead(ReadResult result, const ReadError &error, bool validUtf8) {
    m_result = result;
    readFailed = result == ReadResult::Failed;
    if (readFailed)
        lastError = error;
    notUtf8 = !validUtf8;
    m_reading.reset(); // last: error may be the parser's
}

ReadResult ListFile::read(const DataManager &, std::vector<ItemList> &items, QStringList &workTypes,
                          QStringList &tags) {
    beginRead(items, workTypes, tags);
    while (!continueRead(m_stamp.size + 1))
        ;
    return m_result;
}

bool ListFile::unchangedSinceRead() {
    const Stamp now = stampOf(path);
    if (now == m_stamp)
        return true;
    if (now.exists != m_stamp.exists || now.size != m_stamp.size || !now.exists || m_digest.isEmpty())
        return false;
    // Touched, or written again within the stamp's resolution: the bytes decide.
    if (digestOf(path) != m_digest)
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
