#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QStringView>

#include "workitems/item_list.h"
#include "workitems/read_result.h"

namespace workitems {

// Reads the items file's line format piece by piece: whole lines go in, records and names come out
// as soon as they are complete, so that a long file can be read over several frames. Lines end at
// LF, CR LF or CR; a piece must not end between the CR and the LF of one line end.
//
// What is read before a faulty line stays in the lists; the fault names its 1-based line.
class ItemsParser {
public:
    ItemsParser(std::vector<ItemList> &items, QStringList &workTypes, QStringList &tags)
        : m_items(items), m_workTypes(workTypes), m_tags(tags) {}

    // False once the text holds a fault (error() says which); further pieces are ignored.
    bool feed(QStringView lines);
    // The end of the file: Ok, or Failed when it ends where a value should stand (or a fault came
    // before).
    ReadResult finish();
    const ReadError &error() const { return m_error; }

private:
    enum class Expect {
        Count,
        Name,
        Priority,
        WorkType,
        Tag,
        Done,
        TagCount,
        Tags,
        WorkTypeCount,
        WorkTypes,
        End
    };
    bool take(QStringView line);
    bool failAt(int line, const QString &message);
    static const char *describe(Expect what);

    std::vector<ItemList> &m_items;
    QStringList &m_workTypes;
    QStringList &m_tags;
    Expect m_expect = Expect::Count;
    int m_line = 0;      // lines taken so far
    int m_remaining = 0; // items or names still to come in the current section
    ItemList m_item;     // the item being read
    QString m_lastWorkType;
    QString m_lastTag;
    bool m_failed = false;
    ReadError m_error;
};

} // namespace workitems
