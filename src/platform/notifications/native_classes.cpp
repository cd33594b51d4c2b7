/*
 * Dispatches loosely typed method calls to plug-in objects and creates those objects by class
 * name. A call goes to the subclass's invoke or invokeStatic, and an empty optional coming back
 * ends in one logged error and an invalid QVariant. Factories live in a single table that
 * registration, lookup and creation share.
 */
#include "platform/notifications/native_classes.h"

#include <QHash>
#include <QStringList>

#include "platform/notifications/plugin_classes.h"
#include "toolkit/log.h"

using toolkit::Log;

namespace platform {

QVariant NativeObject::call(const QString &method, const QVariantList &args) {
    // An engaged optional holding an invalid QVariant is a success, from a method without a
    // result; only nullopt counts as missing.
    if (std::optional<QVariant> result = invoke(method, args))
        return *result;
    return reportMissing(QStringLiteral("instance"), method, args);
}

QVariant NativeObject::callStatic(const QString &method, const QVariantList &args) {
    if (std::optional<QVariant> result = invokeStatic(method, args))
        return *result;
    return reportMissing(QStringLiteral("static"), method, args);
}

std::optional<QVariant> NativeObject::invokeStatic(const QString &, const QVariantList &) {
    return std::nullopt;
}

void NativeObject::callBack(const char *method, const QString &argument) const {
    if (!m_callbackTarget)
        return;
    // Queued, so the target's method runs after this returns, and only if the target still lives
    // then. It must be a slot or invokable taking one QString, found by name at run time.
    if (!QMetaObject::invokeMethod(m_callbackTarget, method, Qt::QueuedConnection, Q_ARG(QString, argument)))
        Log::warning(QStringLiteral("%1: the callback target has no method %2")
                         .arg(m_className, QLatin1String(method)));
}

bool NativeObject::takes(const QVariantList &args, const char *kinds) {
    // Equal lengths keep kinds[i] in bounds below. For example, (7, "a") matches "is" but neither
    // "si" nor "i".
    if (args.size() != qsizetype(qstrlen(kinds)))
        return false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        switch (args[i].typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::Long:
            if (kinds[i] != 'i')
                return false;
            break;
        case QMetaType::QString:
            if (kinds[i] != 's')
                return false;
            break;
        default:
            return false;
        }
    }
    return true;
}

QVariant NativeObject::reportMissing(const QString &kind, const QString &method,
                                     const QVariantList &args) const {
    QStringList types;
    // An invalid QVariant has no type name and is listed as "null"; (7, "a") is listed as "int,
    // QString".
    for (const QVariant &a : args)
        types << QString::fromLatin1(a.typeName() ? a.typeName() : "null");
    Log::error(QStringLiteral("%1 has no %2 method %3(%4)")
                   .arg(m_className, kind, method, types.join(QStringLiteral(", "))));
    return {};
}

namespace {

QHash<QString, NativeClasses::Factory> &classes() {
    // Built on first use, so a registration made during static initialisation elsewhere already
    // finds the built-in classes.
    static QHash<QString, NativeClasses::Factory> table = [] {
        QHash<QString, NativeClasses::Factory> builtIn;
        builtIn.insert(QString::fromLatin1(LocalPushNotifier::kClassName),
                       [] { return std::make_unique<LocalPushNotifier>(); });
        builtIn.insert(QString::fromLatin1(HogePlugin::kClassName),
                       [] { return std::make_unique<HogePlugin>(); });
        return builtIn;
    }();
    return table;
}

} // namespace

void NativeClasses::registerClass(const QString &name, Factory factory) {
    // A name already in the table, built-in ones included, gets the new factory; objects made
    // earlier are unaffected.
    classes().insert(name, std::move(factory));
}

bool NativeClasses::has(const QString &name) {
    return classes().contains(name);
}

std::unique_ptr<NativeObject> NativeClasses::create(const QString &name) {
    const auto it = classes().constFind(name);
    if (it == classes().constEnd())
        return nullptr;
    return it.value()();
}

} // namespace platform
