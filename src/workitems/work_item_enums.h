#pragma once

#include <QtQml/qqmlregistration.h>

#include "workitems/item_list.h"

// Priority and OrderBy for QML, by name: `Workitems.WorkItem.High`, `Workitems.WorkItem.OrderBy.Tag`.
namespace WorkItemQml {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(workitems)
QML_NAMED_ELEMENT(WorkItem)
} // namespace WorkItemQml
