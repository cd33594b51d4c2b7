#pragma once

#include <memory>

#include <QDateTime>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "platform/notifications/native_classes.h"
#include "toolkit/behaviour.h"

namespace reminders {

// Test path: schedules numbered test notifications through the local push plug-in's instance
// method. Its fields are static so that AndroidSamp reaches it without a reference.
class LocalNotification : public toolkit::Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QDateTime UNIX_EPOCH = QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
    static inline std::unique_ptr<platform::NativeObject> m_plugin;
    static inline QPointer<QQuickItem> m_instance;
    static inline int primary_key = 0; // number of the next test notification

    explicit LocalNotification(QObject *parent = nullptr) : toolkit::Behaviour(parent) {}

    // A test notification 5 s from now with number primary_key, which then counts up. Nothing
    // without the plug-in.
    static void SetNotification();
    static void ClearNotification() {}

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace reminders
