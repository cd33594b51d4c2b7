#pragma once

#include <deque>

#include <QString>
#include <QStringList>

#include "toolkit/behaviour.h"
#include "toolkit/log.h"

namespace shell {

// Mirrors the app's log on the screen: keeps the last LOG_MAX messages, each coloured by its
// severity and followed by the relevant part of its stack trace, and draws them over the screen
// while IsLogDebug is on. Its font size is DisplaySettings::FontSize.
class DebugLog : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QStringList entries READ entries)
    QML_ELEMENT

public:
    static constexpr int LOG_MAX = 10;
    static inline bool IsLogDebug = false; // draw the box (the settings board's "IsDebugLog")
    static inline bool NormalLog = false;  // keep informational messages ("NormalToggle")

    using Behaviour::Behaviour;
    ~DebugLog() override;

    void LogCallback(const QString &condition, const QString &stackTrace, toolkit::LogType type);
    Q_INVOKABLE void DeleteLog() { logStack.clear(); }

    // Oldest first.
    QStringList entries() const { return QStringList(logStack.begin(), logStack.end()); }

    // Screen pixels from the top-left.
    static QRectF BoxRect(bool phone);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnGUI() override;

private:
    void unsubscribe();
    std::deque<QString> logStack;
    int m_subscription = -1;
};

} // namespace shell
