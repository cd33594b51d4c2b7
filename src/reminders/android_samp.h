#pragma once

#include <QDateTime>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "toolkit/behaviour.h"

namespace reminders {

// The reminder controller: turns a to-do's reminder into two local notifications and withdraws
// them through the local push plug-in. Placed on an object of the to-do screen; its scheduling
// operations are static, so the to-do row calls them without a reference.
//
// Times: a Unix time is a signed 64-bit count of whole seconds since UNIX_EPOCH (1970-01-01
// 00:00:00 UTC); local date-times are in the device's time zone. "Now" is the notification
// service's clock, so that tests on a manual clock schedule consistently.
class AndroidSamp : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(int state MEMBER state NOTIFY stateChanged)
    Q_PROPERTY(int count MEMBER count NOTIFY countChanged)
    QML_ELEMENT

public:
    static inline const QDateTime UNIX_EPOCH = QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);

    // The channel every reminder is posted on.
    static constexpr const char *kChannelId = "Chanel_id"; // ReminderNotification::kChannelId
    static constexpr const char *kChannelName = "Default_name";
    static constexpr const char *kChannelDescription = "default_description";
    static constexpr const char *kSmallIcon = "icon_1";
    static constexpr const char *kNotifierClass = "com.tolvenaric.localpush.Notifier";

    explicit AndroidSamp(QObject *parent = nullptr) : toolkit::Behaviour(parent) {}

    // Schedules the reminder of id for the local date-time call_time: first withdraws what id had,
    // then two notifications at call_time, titled name and "Vextorn", both with label as text.
    // title and type are accepted and not used. An invalid call_time schedules nothing (logged).
    static void LocalCallSet(int id, const QDateTime &call_time, const QString &name, const QString &title,
                             const QString &label, const QString &type);
    // Withdraws every notification of id through the plug-in; always true.
    static bool LocalCallReset(int id);
    // One notification with number id, firing time seconds from now (64-bit, may be negative: then
    // it is shown at once). time1 is not used.
    static void SendvestrolNotification(int id, const QDateTime &time1, const QString &title,
                                        const QString &label, qint64 time);

    // Registers the "Chanel_id" channel with the notification service (harmless when repeated).
    static void RegisterChannel();

    static qint64 SecondsFromNow(const QDateTime &dt);
    // Whole seconds since UNIX_EPOCH, the fraction cut toward zero; a date-time without a zone is
    // taken as local time. 0 for an invalid date-time (logged).
    static qint64 FromDateTime(const QDateTime &dateTime);
    static qint64 Now();
    static QDateTime FromUnixTime(qint64 unixTime);

    Q_INVOKABLE void CreatenotificationChanel();

    // Test actions of the settings board and test buttons.
    Q_INVOKABLE void DebugSet(int id);
    Q_INVOKABLE void DebugReset(int id);
    Q_INVOKABLE void DebugAction();
    Q_INVOKABLE void SetNotify(int id);
    Q_INVOKABLE void SampleCall();

    int state = 0; // DebugAction's toggle: 0 calls the sample plug-in, 1 the local notification test
    int count = 0; // numbers the SetNotify and SampleCall test notifications

signals:
    void stateChanged();
    void countChanged();

protected:
    void Start() override;
};

} // namespace reminders
