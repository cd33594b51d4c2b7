/*
 * Disposes of the row object an item still points at and clears the pointer.
 */
#include "workitems/item_list.h"

namespace workitems {

void ItemList::CleanUp() {
    if (QObject *row = itemGO.data()) {
        if (destroyRow)
            destroyRow(row);
        else
            row->deleteLater();
    }
    itemGO = nullptr;
}

} // namespace workitems
