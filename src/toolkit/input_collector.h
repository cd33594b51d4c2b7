#pragma once

#include <QObject>

namespace toolkit {

// Watches the window's key, mouse and touch events and feeds them to Input without consuming them,
// so Qt Quick's own handlers still get every event.
class InputCollector : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace toolkit
