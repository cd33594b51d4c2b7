#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace platform {

// An object of a plug-in class of the phone's runtime, reached through the bridge by method name
// with loosely typed arguments. On the desktop the plug-in classes are C++ classes registered under
// the same names (NativeClasses).
class NativeObject {
public:
    explicit NativeObject(QString className) : m_className(std::move(className)) {}
    virtual ~NativeObject() = default;
    NativeObject(const NativeObject &) = delete;
    NativeObject &operator=(const NativeObject &) = delete;

    const QString &className() const { return m_className; }

    // An instance method / a static method of the class. The method's result; an invalid QVariant
    // for a method without one, and for an unknown method or wrong arguments (both logged).
    QVariant call(const QString &method, const QVariantList &args = {});
    QVariant callStatic(const QString &method, const QVariantList &args = {});

    // The object the plug-in calls back by method name with one string argument, queued to the
    // next turn of the event loop as the phone's bridge does.
    void setCallbackTarget(QObject *target) { m_callbackTarget = target; }

protected:
    // std::nullopt when the class has no method of that name taking these arguments.
    virtual std::optional<QVariant> invoke(const QString &method, const QVariantList &args) = 0;
    virtual std::optional<QVariant> invokeStatic(const QString &method, const QVariantList &args);
    void callBack(const char *method, const QString &argument) const;

    // True when args has exactly these kinds, in order: 'i' an integer, 's' a string.
    static bool takes(const QVariantList &args, const char *kinds);

private:
    QVariant reportMissing(const QString &kind, const QString &method, const QVariantList &args) const;
    QString m_className;
    QPointer<QObject> m_callbackTarget;
};

// Plug-in classes by their class names. The app's own plug-ins ("com.tolvenaric.localpush.Notifier",
// "jp.sumpra.Notification.Hoge") are always registered; an unknown name gives no object, as on a
// phone without that plug-in.
class NativeClasses {
public:
    using Factory = std::function<std::unique_ptr<NativeObject>()>;

    static void registerClass(const QString &name, Factory factory);
    static bool has(const QString &name);
    static std::unique_ptr<NativeObject> create(const QString &name);
};

} // namespace platform
