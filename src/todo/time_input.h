#pragma once

#include <QDateTime>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "toolkit/behaviour.h"

namespace todo {

// The hour and minute entry of the calendar's date-setting mode. hour (0 ... 23) and min (0 ... 59)
// are the last valid values entered; a field holding anything else shows them again.
class TimeInput : public toolkit::Behaviour {
    Q_OBJECT
    // Text inputs (their "text" is read and written), expected to accept digits only.
    Q_PROPERTY(QQuickItem *hourField MEMBER HourField NOTIFY changed) // HourField
    Q_PROPERTY(QQuickItem *minField MEMBER MinField NOTIFY changed)   // MinField
    Q_PROPERTY(int hour READ GetHour NOTIFY changed)
    Q_PROPERTY(int min READ GetMin NOTIFY changed)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;

    QPointer<QQuickItem> HourField;
    QPointer<QQuickItem> MinField;
    int hour = 0;
    int min = 0;

    // Stores the hour and minute of Dt and shows them, two digits each.
    void SetTime(const QDateTime &Dt);
    Q_INVOKABLE void SetTime(int _hour, int _min);
    int GetHour() const { return hour; }
    int GetMin() const { return min; }

    // Run when the object starts and bound to the fields' end of edit: pads a single digit ("7"
    // becomes "07") and puts the last valid value back in place of an invalid entry.
    Q_INVOKABLE void OnChangeTimeField();
    // The hour field's value when it is 0 ... 23 (kept in hour), else -1 and hour unchanged.
    int _getHour();
    // The minute field's value when it is 0 ... 59 (kept in min), else -1 and min unchanged.
    int _getMin();
    // time in decimal, with a "0" in front when time <= 9 (7 gives "07", 0 gives "00").
    static QString formTimeFormat(int time);

signals:
    void changed();

protected:
    void Start() override { OnChangeTimeField(); }

private:
    static QString fieldText(const QQuickItem *field);
    static void setFieldText(QQuickItem *field, const QString &text);
    static int parseField(const QQuickItem *field, int max, int &kept);
};

} // namespace todo
