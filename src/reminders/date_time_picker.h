#pragma once

#include <QDateTime>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "toolkit/behaviour.h"

namespace reminders {

// The reminder actions of the second work list's date-time picker (object "DateTimePickerDemo"):
// one local notification on the reminders channel at the picked local date-time.
class DateTimePicker : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QDateTime pickedDateTime MEMBER m_picked NOTIFY pickedDateTimeChanged)
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)
    // The description input whose text Endenter copies (its `text` property); set in the scene.
    Q_PROPERTY(QObject *descriptionInput MEMBER m_input)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;

    QString description() const { return m_description; }

    Q_INVOKABLE void CreatenotificationChanel();
    Q_INVOKABLE void Endenter();
    // Number 0, title "TO DO ACTIVITIES", the description as text; then the picker hides.
    Q_INVOKABLE void set();
    Q_INVOKABLE void SetNotification(int id);

signals:
    void pickedDateTimeChanged();
    void descriptionChanged();

protected:
    void Start() override { CreatenotificationChanel(); }

private:
    // Seconds from now to the picked time, 64-bit (a time in the past fires at once).
    qint64 secondsToPicked() const;

    QDateTime m_picked = QDateTime::currentDateTime();
    QString m_description;
    QObject *m_input = nullptr;
};

} // namespace reminders
