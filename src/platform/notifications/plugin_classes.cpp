/*
 * Turns plug-in calls, given as a method name and a list of arguments, into work on the
 * notification service or into a small sample reply. Each handler picks an overload by name and
 * argument signature. A call that matches returns a QVariant, an invalid one when there is no
 * result, while std::nullopt means that no overload fits.
 */
#include "platform/notifications/plugin_classes.h"

#include "platform/notifications/notification_service.h"
#include "toolkit/log.h"

using toolkit::Log;

namespace platform {

namespace {

// Logs the missing service under the plug-in's method name and returns null, so callers just skip
// their work.
NotificationService *service(const char *what) {
    NotificationService *s = NotificationService::instance();
    if (!s)
        Log::warning(QStringLiteral("%1.%2: no notification service is running")
                         .arg(QLatin1String(LocalPushNotifier::kClassName), QLatin1String(what)));
    return s;
}

void post(int number, const QString &title, const QString &text, qint64 fireTimeMs) {
    NotificationService *s = service("sendNotification");
    if (!s)
        return;
    // Registered before every post, so that schedule() finds the channel and its high importance.
    s->registerChannel({QString::fromLatin1(LocalPushNotifier::kChannel), QStringLiteral("Local push"),
                        QStringLiteral("Notifications sent through the local push plug-in"),
                        Importance::High});
    Notification n;
    n.number = number;
    n.title = title;
    n.text = text;
    n.fireTimeMs = fireTimeMs;
    n.showTimestamp = true;
    n.smallIcon = QStringLiteral("icon_1");
    n.channel = QString::fromLatin1(LocalPushNotifier::kChannel);
    s->schedule(n);
}

} // namespace

std::optional<QVariant> LocalPushNotifier::invokeStatic(const QString &method, const QVariantList &args) {
    if (method == QLatin1String("resetNotification") && takes(args, "i")) {
        // Without a service the call still counts as handled; only the warning tells that nothing
        // was withdrawn.
        if (NotificationService *s = service("resetNotification"))
            s->withdraw(args[0].toInt());
        return QVariant();
    }
    if (method == QLatin1String("sendNotification") && takes(args, "isssi")) {
        // args[1], the name, is left out. The delay is added to the service's own clock, the one
        // poll() compares with: 90 seconds gives that time plus 90,000 ms.
        post(args[0].toInt(), args[2].toString(), args[3].toString(),
             NotificationService::currentTimeMs() + secondsToMs(args[4].toLongLong()));
        return QVariant();
    }
    if (method == QLatin1String("sendNotification") && takes(args, "sssi")) {
        // These all share number 0, so resetNotification(0) withdraws them together.
        post(0, args[1].toString(), args[2].toString(),
             NotificationService::currentTimeMs() + secondsToMs(args[3].toLongLong()));
        return QVariant();
    }
    return std::nullopt;
}

std::optional<QVariant> LocalPushNotifier::invoke(const QString &method, const QVariantList &args) {
    if (method == QLatin1String("sendNotification") && takes(args, "iisss")) {
        // Here the first argument is an absolute time, so no current time is added; one already
        // past is shown at once.
        post(args[1].toInt(), args[3].toString(), args[4].toString(), secondsToMs(args[0].toLongLong()));
        return QVariant();
    }
    return std::nullopt;
}

std::optional<QVariant> HogePlugin::invoke(const QString &method, const QVariantList &args) {
    if (method == QLatin1String("FuncA") && takes(args, "s")) {
        Log::info(QStringLiteral("Hoge.FuncA(%1)").arg(args[0].toString()));
        return QVariant();
    }
    if (method == QLatin1String("FuncB") && takes(args, "s"))
        return QVariant(QStringLiteral("FuncB:") + args[0].toString());
    if (method == QLatin1String("FuncC") && takes(args, "ss")) {
        // The result travels through the callback, and the call itself returns no value.
        callBack("onCallBack", args[0].toString() + QLatin1Char(':') + args[1].toString());
        return QVariant();
    }
    return std::nullopt;
}

} // namespace platform
