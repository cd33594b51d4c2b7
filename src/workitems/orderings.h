#pragma once

#include <vector>

#include <QStringList>

#include "workitems/item_list.h"

namespace workitems {

// The four orderings of the work item list. Each is stable and keeps open items (bought false)
// above done ones; within each of the two groups:
//  - OrderByBought keeps the current order;
//  - OrderByPriority takes High, then Med, then Low, then any other value read from a file;
//  - OrderByTag / OrderBySM take the items of each entry of the name list in list order (the first
//    occurrence of a name counts); items whose name the list lacks come last.
// No item is ever dropped or duplicated.
void OrderByBought(std::vector<ItemList> &items);
void OrderByPriority(std::vector<ItemList> &items);
void OrderByTag(std::vector<ItemList> &items, const QStringList &tags);
void OrderBySM(std::vector<ItemList> &items, const QStringList &workTypes);

} // namespace workitems
