// Numbered test notifications through the local push plug-in.
#include "reminders/local_notification.h"

#include "reminders/android_samp.h"

namespace reminders {

void LocalNotification::Awake() {
    m_instance = item();
    // The number is static, so it is reset here for each new object.
    primary_key = 0;
    m_plugin = platform::NativeClasses::create(QString::fromLatin1(AndroidSamp::kNotifierClass));
}

void LocalNotification::OnDestroy() {
    if (m_instance == item())
        m_plugin.reset();
}

void LocalNotification::SetNotification() {
    if (!m_plugin)
        return;
    // Passes an absolute Unix time, not a delay: at Now() 1000 it sends 1005.
    m_plugin->call(QStringLiteral("sendNotification"),
                   {AndroidSamp::Now() + 5, primary_key, QStringLiteral("test_notify"),
                    QStringLiteral("test_title"), QStringLiteral("test_content")});
    // Advances only after a send; without the plug-in the number stays.
    ++primary_key;
}

} // namespace reminders
