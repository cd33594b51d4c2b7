// The crew list's reminder picker: one notification at the picked date-time.
#include "reminders/date_time_picker.h"

#include <QQuickItem>
#include <QVariant>

#include "reminders/android_samp.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"

namespace reminders {

void DateTimePicker::CreatenotificationChanel() {
    AndroidSamp::RegisterChannel();
}

// Without an input the previous description stays. set() sends the copied text, so later typing
// counts only after another Endenter().
void DateTimePicker::Endenter() {
    if (!m_input)
        return;
    m_description = m_input->property("text").toString();
    emit descriptionChanged();
}

// Takes both values in whole seconds through AndroidSamp, so the picker follows the notification
// service's clock too.
qint64 DateTimePicker::secondsToPicked() const {
    return AndroidSamp::FromDateTime(m_picked) - AndroidSamp::Now();
}

void DateTimePicker::set() {
    // The firing time comes from secondsToPicked(); m_picked is passed along but not used by the
    // callee.
    AndroidSamp::SendvestrolNotification(0, m_picked, QStringLiteral("TO DO ACTIVITIES"), m_description,
                                         secondsToPicked());
    toolkit::Objects::setActive(item(), false);
}

void DateTimePicker::SetNotification(int id) {
    // Computed once, so the logged seconds are the ones scheduled.
    const qint64 seconds = secondsToPicked();
    toolkit::Log::info(QStringLiteral("SetUpLocalSet id:") + QString::number(id) + QStringLiteral(" label") +
                       QStringLiteral("Notification") + QLatin1Char(' ') + QString::number(seconds));
    AndroidSamp::SendvestrolNotification(id, m_picked, QStringLiteral("Vextorn"),
                                         QStringLiteral("Notification"), seconds);
}

} // namespace reminders
