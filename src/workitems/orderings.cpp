#include "workitems/orderings.h"

#include <algorithm>

#include <QHash>

namespace workitems {
namespace {

// A stable counting sort of items by key (0 <= key < keyCount), moving each record once.
template <class KeyOf> void stableByKey(std::vector<ItemList> &items, int keyCount, KeyOf keyOf) {
    const std::size_t n = items.size();
    if (n < 2)
        return;
    std::vector<int> keys(n);
    std::vector<std::size_t> start(std::size_t(keyCount) + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        keys[i] = keyOf(items[i]);
        ++start[std::size_t(keys[i]) + 1];
    }
    // Already in order (as a list saved by the screen is by its done marks): nothing moves.
    if (std::is_sorted(keys.begin(), keys.end()))
        return;
    for (int k = 0; k < keyCount; ++k)
        start[std::size_t(k) + 1] += start[std::size_t(k)];
    std::vector<ItemList> sorted(n);
    for (std::size_t i = 0; i < n; ++i)
        sorted[start[std::size_t(keys[i])]++] = std::move(items[i]);
    items = std::move(sorted);
}

// Rank of each name by its first occurrence in the list; a missing name ranks after all of them.
void orderByName(std::vector<ItemList> &items, const QStringList &names, QString ItemList::*field) {
    QHash<QString, int> rank;
    rank.reserve(names.size());
    for (int i = int(names.size()) - 1; i >= 0; --i) // backwards, so that the first occurrence wins
        rank[names[i]] = i;
    const int missing = int(names.size());
    const int perGroup = missing + 1;
    stableByKey(items, 2 * perGroup, [&](const ItemList &item) {
        return (item.bought ? perGroup : 0) + rank.value(item.*field, missing);
    });
}

} // namespace

void OrderByBought(std::vector<ItemList> &items) {
    stableByKey(items, 2, [](const ItemList &item) { return item.bought ? 1 : 0; });
}

void OrderByPriority(std::vector<ItemList> &items) {
    stableByKey(items, 8, [](const ItemList &item) {
        int rank = 3; // a value outside 0..2 goes after Low
        switch (item.priority) {
        case Priority::High:
            rank = 0;
            break;
        case Priority::Med:
            rank = 1;
            break;
        case Priority::Low:
            rank = 2;
            break;
        }
        return (item.bought ? 4 : 0) + rank;
    });
}

void OrderByTag(std::vector<ItemList> &items, const QStringList &tags) {
    orderByName(items, tags, &ItemList::tag);
}

void OrderBySM(std::vector<ItemList> &items, const QStringList &workTypes) {
    orderByName(items, workTypes, &ItemList::supermarket);
}

} // namespace workitems
