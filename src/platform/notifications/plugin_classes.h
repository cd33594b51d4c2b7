#pragma once

#include "platform/notifications/native_classes.h"

namespace platform {

// "com.tolvenaric.localpush.Notifier": local notifications by the plug-in's own calls, on top of the
// NotificationService. Its notifications go on its own channel "localpush".
//   static resetNotification(int id)                           withdraws every notification whose
//                                                              number is id; closes shown ones
//   static sendNotification(int id, name, title, label, int s) title/label shown s seconds from now
//   static sendNotification(name, title, label, int s)         the same with number 0
//   sendNotification(int64 unixTime, int id, name, title, text) shown at unixTime (Unix seconds)
// name is the plug-in's tag of the notification and is not shown on the desktop.
class LocalPushNotifier : public NativeObject {
public:
    static constexpr const char *kClassName = "com.tolvenaric.localpush.Notifier";
    static constexpr const char *kChannel = "localpush";
    LocalPushNotifier() : NativeObject(QString::fromLatin1(kClassName)) {}

protected:
    std::optional<QVariant> invoke(const QString &method, const QVariantList &args) override;
    std::optional<QVariant> invokeStatic(const QString &method, const QVariantList &args) override;
};

// "jp.sumpra.Notification.Hoge": the bridge's sample plug-in.
//   FuncA(str)        logs str
//   FuncB(str) -> str "FuncB:" + str
//   FuncC(a, b)       calls back onCallBack(a + ":" + b) on the callback target
class HogePlugin : public NativeObject {
public:
    static constexpr const char *kClassName = "jp.sumpra.Notification.Hoge";
    HogePlugin() : NativeObject(QString::fromLatin1(kClassName)) {}

protected:
    std::optional<QVariant> invoke(const QString &method, const QVariantList &args) override;
};

} // namespace platform
