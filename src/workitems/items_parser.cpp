#include "workitems/items_parser.h"

#include <limits>

namespace workitems {
namespace {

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

} // namespace

QString ReadError::text() const {
    return line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(message) : message;
}

const char *ItemsParser::describe(Expect what) {
    switch (what) {
    case Expect::Count:
        return "the item count";
    case Expect::Name:
        return "an item name";
    case Expect::Priority:
        return "a priority";
    case Expect::WorkType:
    case Expect::WorkTypes:
        return "a work type";
    case Expect::Tag:
    case Expect::Tags:
        return "a tag";
    case Expect::Done:
        return "a done mark";
    case Expect::TagCount:
        return "the tag count";
    case Expect::WorkTypeCount:
        return "the work-type count";
    case Expect::End:
        break;
    }
    return "nothing";
}

bool ItemsParser::failAt(int line, const QString &message) {
    m_failed = true;
    m_error.line = line;
    m_error.message = message;
    return false;
}

bool ItemsParser::feed(QStringView text) {
    if (m_failed)
        return false;
    const QChar *data = text.data();
    const qsizetype size = text.size();
    qsizetype pos = 0;
    // A line ends at LF, CR LF or CR; a line end at the very end of the piece starts no new line.
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && data[end] != u'\n' && data[end] != u'\r')
            ++end;
        if (!take(text.sliced(pos, end - pos)))
            return false;
        pos =
            end < size && data[end] == u'\r' && end + 1 < size && data[end + 1] == u'\n' ? end + 2 : end + 1;
    }
    return true;
}

bool ItemsParser::take(QStringView line) {
    ++m_line;
    auto number = [&](int &n) {
        if (parseInt(line, n))
            return true;
        return failAt(m_line, QStringLiteral("%1 \"%2\" is not a whole number")
                                  .arg(QLatin1String(describe(m_expect)), line.toString()));
    };
    // Work types and tags repeat from item to item: the same text shares one string, so a long
    // list holds each of them once.
    auto shared = [&](QString &previous) {
        if (line != previous)
            previous = line.toString();
        return previous;
    };
    int n = 0;
    switch (m_expect) {
    case Expect::Count:
        if (!number(n))
            return false;
        if (n > kMaxListItems) {
            m_error.tooLarge = true;
            return failAt(m_line, QStringLiteral("the file holds %1 items, more than the %2 a list takes")
                                      .arg(n)
                                      .arg(kMaxListItems));
        }
        m_remaining = n;
        m_expect = n >= 1 ? Expect::Name : Expect::TagCount;
        return true;
    case Expect::Name:
        m_item = ItemList();
        m_item.productName = line.toString();
        m_expect = Expect::Priority;
        return true;
    case Expect::Priority:
        if (!number(n))
            return false;
        m_item.priority = static_cast<Priority>(n);
        m_expect = Expect::WorkType;
        return true;
    case Expect::WorkType:
        m_item.supermarket = shared(m_lastWorkType);
        m_expect = Expect::Tag;
        return true;
    case Expect::Tag:
        m_item.tag = shared(m_lastTag);
        m_expect = Expect::Done;
        return true;
    case Expect::Done:
        m_item.bought = line == QLatin1String("True");
        m_items.push_back(std::move(m_item));
        m_expect = --m_remaining > 0 ? Expect::Name : Expect::TagCount;
        return true;
    case Expect::TagCount:
    case Expect::WorkTypeCount: {
        if (!number(n))
            return false;
        const bool tags = m_expect == Expect::TagCount;
        m_remaining = n;
        if (n >= 1) // a negative count reads no names
            m_expect = tags ? Expect::Tags : Expect::WorkTypes;
        else
            m_expect = tags ? Expect::WorkTypeCount : Expect::End;
        return true;
    }
    case Expect::Tags:
    case Expect::WorkTypes: {
        const bool tags = m_expect == Expect::Tags;
        (tags ? m_tags : m_workTypes).append(line.toString());
        if (--m_remaining == 0)
            m_expect = tags ? Expect::WorkTypeCount : Expect::End;
        return true;
    }
    case Expect::End: // what follows the work types is not read
        return true;
    }
    return true;
}

ReadResult ItemsParser::finish() {
    if (m_failed)
        return ReadResult::Failed;
    switch (m_expect) {
    case Expect::TagCount: // a file may end after its items, or after its tags
    case Expect::WorkTypeCount:
    case Expect::End:
        return ReadResult::Ok;
    default:
        failAt(m_line + 1,
               QStringLiteral("the file ends where %1 should stand").arg(QLatin1String(describe(m_expect))));
        return ReadResult::Failed;
    }
}

} // namespace workitems
