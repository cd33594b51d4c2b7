#pragma once

#include <QtQml/qqmlregistration.h>

#include "toolkit/behaviour.h"
#include "workitems/data_manager.h"

namespace workitems {

// The items file reader and writer as it sits on a screen object of a list scene (QML type
// DataManager). It holds no state; the list controllers reach it through their dataManager field.
class DataManagerBehaviour : public toolkit::Behaviour, public DataManager {
    Q_OBJECT
    QML_NAMED_ELEMENT(DataManager)

public:
    using Behaviour::Behaviour;
};

} // namespace workitems
