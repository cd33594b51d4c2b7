// The sample notification plug-in's test calls and their call-back.
#include "reminders/hoge_script.h"

#include "toolkit/log.h"

using toolkit::Log;

namespace reminders {

namespace {
constexpr const char *kHogeClass = "jp.sumpra.Notification.Hoge";
}

// The plug-in and the instance are static: a later object's Awake() replaces both and becomes the
// new call-back target.
void HogeScript::Awake() {
    m_instance = item();
    m_plugin = platform::NativeClasses::create(QString::fromLatin1(kHogeClass));
    if (m_plugin)
        m_plugin->setCallbackTarget(this);
}

void HogeScript::OnDestroy() {
    // Only the object recorded last releases the shared plug-in, so destroying an older one leaves
    // the newer one's plug-in working.
    if (m_instance == item())
        m_plugin.reset();
}

void HogeScript::CallFuncA(const QString &str) {
    // Logged before the plug-in test, so the line appears even without a plug-in, unlike in
    // CallFuncC.
    Log::info(QStringLiteral("CallFuncA Android only"));
    if (m_plugin)
        m_plugin->call(QStringLiteral("FuncA"), {str});
}

std::optional<QString> HogeScript::CallFuncB(const QString &str) {
    if (!m_plugin)
        return std::nullopt;
    // An answer that cannot be converted to text becomes an empty string, not nullopt.
    return m_plugin->call(QStringLiteral("FuncB"), {str}).toString();
}

void HogeScript::CallFuncC(const QString &str) {
    if (!m_plugin)
        return;
    Log::info(QStringLiteral("CallFuncC"));
    m_plugin->call(QStringLiteral("FuncC"), {QStringLiteral("Android"), str});
}

void HogeScript::onCallBack(const QString &str) {
    Log::info(QStringLiteral("Call From Native. (") + str + QStringLiteral(")"));
}

} // namespace reminders
