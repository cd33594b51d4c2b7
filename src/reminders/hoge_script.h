#pragma once

#include <memory>
#include <optional>

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "platform/notifications/native_classes.h"
#include "toolkit/behaviour.h"

namespace reminders {

// Test path: drives the sample plug-in "jp.sumpra.Notification.Hoge", which calls back onCallBack.
class HogeScript : public toolkit::Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline std::unique_ptr<platform::NativeObject> m_plugin;
    static inline QPointer<QQuickItem> m_instance;

    explicit HogeScript(QObject *parent = nullptr) : toolkit::Behaviour(parent) {}

    static void CallFuncA(const QString &str);
    // The plug-in's answer; none without the plug-in.
    static std::optional<QString> CallFuncB(const QString &str);
    static void CallFuncC(const QString &str);

    // Called by the plug-in.
    Q_INVOKABLE void onCallBack(const QString &str);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace reminders
