/*
 * Checks the item list orderings on plain vectors, with no screen involved. Rows written as short
 * strings become ItemList records, an ordering rearranges them in place, and the resulting names
 * are compared with the expected sequence. Open items come before done ones, and the priority or
 * name order applies inside each of the two groups. Items that tie keep the order they had.
 */
#include <gtest/gtest.h>

#include "workitems/orderings.h"

using namespace workitems;

namespace {

// "name:priority:type:tag:done" with done as "x".
std::vector<ItemList> items(std::initializer_list<const char *> rows) {
    std::vector<ItemList> out;
    for (const char *row : rows) {
        // split keeps empty parts, so a row needs all four colons: "b:0:::" gives b, 0 and three
        // empty strings, and f[4] exists.
        const QStringList f = QString::fromUtf8(row).split(':');
        ItemList r;
        r.productName = f[0];
        r.priority = static_cast<Priority>(f[1].toInt());
        r.supermarket = f[2];
        r.tag = f[3];
        r.bought = f[4] == "x";
        out.push_back(r);
    }
    return out;
}

QStringList names(const std::vector<ItemList> &list) {
    QStringList out;
    for (const ItemList &r : list)
        out << r.productName;
    return out;
}

} // namespace

TEST(Orderings, ByBoughtKeepsOrderWithinOpenAndDone) {
    auto list = items({"a:0:::x", "b:0:::", "c:0:::x", "d:0:::"});
    OrderByBought(list);
    EXPECT_EQ(names(list), (QStringList{"b", "d", "a", "c"}));
}

TEST(Orderings, ByPriorityHighMedLowThenValuesFromOutsideTheRange) {
    auto list = items({"low1:0:::", "odd:7:::", "high1:2:::", "doneHigh:2:::x", "med:1:::", "neg:-1:::",
                       "doneLow:0:::x", "high2:2:::", "doneMed:1:::x", "low2:0:::", "doneOdd:5:::x"});
    // odd (7) and neg (-1) follow low2 in input order, yet stay ahead of doneHigh, because being
    // done outweighs any priority.
    OrderByPriority(list);
    EXPECT_EQ(names(list), (QStringList{"high1", "high2", "med", "low1", "low2", "odd", "neg", "doneHigh",
                                        "doneMed", "doneLow", "doneOdd"}));
}

TEST(Orderings, ByTagAndByWorkTypeFollowTheNameListInBothGroups) {
    const QStringList tags{"", "Engineer", "Forman"};
    auto list = items({"f1:0::Forman:", "e1:0::Engineer:", "n1:0:::", "de:0::Engineer:x", "dn:0:::x",
                       "e2:0::Engineer:", "gone:0::Unknown:", "df:0::Forman:x"});
    OrderByTag(list, tags);
    // A tag the list lacks cannot come from the screen, but the item is never lost: it goes last.
    EXPECT_EQ(names(list), (QStringList{"n1", "e1", "e2", "f1", "gone", "dn", "de", "df"}));

    auto byType =
        items({"t:0:Tunnel::", "o:0:OpenTrench::", "dt:0:Tunnel::x", "b:0:::", "o2:0:OpenTrench::"});
    OrderBySM(byType, {"", "OpenTrench", "Tunnel"});
    EXPECT_EQ(names(byType), (QStringList{"b", "o", "o2", "t", "dt"}));
}

TEST(Orderings, DuplicateNamesInTheListNeitherDropNorRepeatItems) {
    auto list = items({"a:0::X:", "b:0::Y:", "c:0::X:"});
    // Y places b, X places a and c, and the repeated names add nothing.
    OrderByTag(list, {"Y", "X", "Y", "X"});
    EXPECT_EQ(names(list), (QStringList{"b", "a", "c"}));
    std::vector<ItemList> none;
    OrderByPriority(none);
    EXPECT_TRUE(none.empty());
}
