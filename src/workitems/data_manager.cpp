// The items file's line format: one list with its tags and work types.
#include "workitems/data_manager.h"

#include <algorithm>
#include <limits>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "platform/text_file.h"
#include "toolkit/log.h"
#include "workitems/items_parser.h"
#include "workitems/name_lists.h"

namespace workitems {
namespace {

const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

} // namespace

QString DataManager::lineTerminator() {
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}

QString DataManager::Format(const std::vector<ItemList> &items, const QStringList &workTypes,
                            const QStringList &tags) {
    // The size is only an estimate that spares reallocations. The 16 per item covers a one-digit
    // priority, "False" and five two-character line ends: 1 + 5 + 10.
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
    // Every text passes through singleLine, because a line break inside a name would shift all the
    // lines after it and the counts would no longer match.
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
    // Tags are written before work types, the reverse of the parameter order; the two blocks look
    // alike, so swapping them would exchange the lists on reading.
    number(tags.size());
    for (const QString &name : tags)
        line(name);
    number(workTypes.size());
    for (const QString &name : workTypes)
        line(name);
    return out;
}

// The parser fills the caller's lists directly. error is written only when the result is Failed,
// so it keeps its earlier content otherwise.
ReadResult DataManager::Parse(QStringView text, std::vector<ItemList> &items, QStringList &workTypes,
                              QStringList &tags, ReadError *error) {
    ItemsParser parser(items, workTypes, tags);
    parser.feed(text);
    const ReadResult result = parser.finish();
    if (result == ReadResult::Failed && error)
        *error = parser.error();
    return result;
}

ReadResult DataManager::ParseBytes(QByteArrayView bytes, std::vector<ItemList> &items, QStringList &workTypes,
                                   QStringList &tags, ReadError *error, bool *validUtf8) {
    // The three bytes of a UTF-8 byte-order mark stand before the item count, so they are cut off
    // before decoding.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Stateless because the whole file is decoded in one call: a sequence cut short at the end
    // counts as an error instead of being held back for a next call.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(bytes);
    // The decoder works lazily and runs when its result becomes the QString above, so hasError()
    // means something only from here on.
    if (validUtf8)
        *validUtf8 = !decode.hasError();
    return Parse(text, items, workTypes, tags, error);
}

bool DataManager::ReadBytes(const QString &filePath, QByteArray &bytes, ReadError &error) {
    QFile file(filePath);
    // Cleared first, so a reused error object can't carry an old message or tooLarge into this
    // call.
    error = ReadError();
    if (!file.open(QIODevice::ReadOnly)) {
        error.message = QStringLiteral("cannot open the file: %1").arg(file.errorString());
        return false;
    }
    // Checked before readAll, so that an oversized file is never loaded into memory.
    if (file.size() > kMaxListFileBytes) {
        error.message = QStringLiteral("the file is %1 MB, larger than the %2 MB a list takes")
                            .arg(file.size() / (1024 * 1024))
                            .arg(kMaxListFileBytes / (1024 * 1024));
        error.tooLarge = true;
        return false;
    }
    bytes = file.readAll();
    // readAll has no way to report failure and may return only part of the data, so the file's
    // error state decides.
    if (file.error() != QFileDevice::NoError) {
        error.message = QStringLiteral("cannot read the file: %1").arg(file.errorString());
        return false;
    }
    return true;
}

bool DataManager::SerializeData(const QString &filePath, const std::vector<ItemList> &listOfItems,
                                const QStringList &listOfSM, const QStringList &TagListToFill,
                                QString *error) const {
    // why collects the reason from either step, the folder or the write, for both the log and the
    // caller. listOfSM holds the work types.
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
    // Missing is kept apart from Failed, so a caller can tell an absent file from an unreadable
    // one; the lists stay untouched.
    if (!QFileInfo::exists(filePath)) {
        if (!error)
            toolkit::Log::info(QStringLiteral("Cannot find file."));
        return ReadResult::Missing;
    }
    ReadError local;
    // The steps below need somewhere to put the reason even when the caller passed no error, since
    // the log line is built from it.
    ReadError &err = error ? *error : local;
    QByteArray bytes;
    // Parsing runs only once all the bytes have been read. Validity of the UTF-8 isn't asked for
    // here, so bad bytes alone don't make this step report an error.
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
    // The time has a resolution of one second, so a second move within it finds base taken and
    // tries "-2", then "-3".
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = base + QStringLiteral("-%1").arg(n);
    QFile file(filePath);
    // QFile::rename doesn't overwrite, so a target that appears after the check above makes the
    // move fail and leaves both files as they were.
    if (!file.rename(target)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    return target;
}

} // namespace workitems
