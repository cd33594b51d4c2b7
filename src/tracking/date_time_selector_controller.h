#pragma once

#include <QPointer>
#include <QQuickItem>

#include "toolkit/behaviour.h"
#include "tracking/date_time.h"

namespace tracking {

// Picks a date and time with an up and a down button for each of day, month, year, hour and
// minute. The buttons step by calendar arithmetic with carries; a step that would leave the years
// 1 to 9999 is refused. The inputs show the parts as plain numbers; typed text is not read back.
class DateTimeSelectorController : public toolkit::Behaviour {
    Q_OBJECT
    // "dd.MM.yyyy HH:mm" of dateTime, for a summary line in the scene.
    Q_PROPERTY(QString text READ text NOTIFY dateTimeChanged)
    QML_ELEMENT

public:
    using toolkit::Behaviour::Behaviour;

    DateTime dateTime() const { return m_dateTime; }
    void setDateTime(DateTime value);
    DateTime renderedDatTime() const { return m_renderedDatTime; }
    QString text() const;

    Q_INVOKABLE void dayUp() { step(m_dateTime.addDays(1)); }
    Q_INVOKABLE void dayDown() { step(m_dateTime.addDays(-1)); }
    Q_INVOKABLE void monthUp() { step(m_dateTime.addMonths(1)); }
    Q_INVOKABLE void monthDown() { step(m_dateTime.addMonths(-1)); }
    Q_INVOKABLE void yearUp() { step(m_dateTime.addMonths(12)); }
    Q_INVOKABLE void yearDown() { step(m_dateTime.addMonths(-12)); }
    Q_INVOKABLE void hourUp() { step(m_dateTime.addHours(1)); }
    Q_INVOKABLE void hourDown() { step(m_dateTime.addHours(-1)); }
    Q_INVOKABLE void minutesUp() { step(m_dateTime.addMinutes(1)); }
    Q_INVOKABLE void minutesDown() { step(m_dateTime.addMinutes(-1)); }

signals:
    void dateTimeChanged();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Part {
        QPointer<QQuickItem> up, input, down;
    };
    void step(std::optional<DateTime> next);
    Part day, month, year, hour, minutes;
    DateTime m_dateTime;
    DateTime m_renderedDatTime; // the clock's zero until the first frame shows a value
};

} // namespace tracking
