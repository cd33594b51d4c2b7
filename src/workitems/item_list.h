#pragma once

#include <cstdint>

#include <QObject>
#include <QPointer>
#include <QString>

namespace workitems {
// The namespace's meta-object carries Priority and OrderBy, so that QML reads them by name
// (WorkItem.Low, WorkItem.OrderBy.Tag); it is compiled into the workitems module (the model library
// runs no moc and needs none of it).
Q_NAMESPACE

// A work item's priority as the items file stores it (Low 0, Med 1, High 2). A file edited by hand
// may carry any other 32-bit value: it is kept as read and ordered after Low.
enum class Priority : std::int32_t { Low = 0, Med = 1, High = 2 };
Q_ENUM_NS(Priority)

// The ordering the user chose last on the list screen.
enum class OrderBy : std::int32_t { Default = 0, Priority = 1, Tag = 2, SM = 3 };
Q_ENUM_NS(OrderBy)

// One work item. In the list screen's words the work type is the "supermarket", done is "bought"
// and the name is the "product". Items of the name-only second list use productName and itemGO only.
class ItemList {
public:
    QString productName;
    Priority priority = Priority::Low;
    QString supermarket;
    QString tag;
    bool bought = false;
    // The row that shows this item while it is in view. The list's view owns its rows and hands
    // them from record to record as the list scrolls; this is null while the item has none, and for
    // records read from a file.
    QPointer<QObject> itemGO;

    // The record lets go of its row as it leaves its list; the view puts the row aside or reuses it.
    void CleanUp() { itemGO = nullptr; }
};

} // namespace workitems
