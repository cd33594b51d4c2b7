#pragma once

#include <deque>
#include <optional>
#include <utility>

#include <QRectF>
#include <QSizeF>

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

    // The trace is read (and its frames named) only when the entry is shown or read.
    void LogCallback(const QString &condition, const toolkit::StackTrace &stackTrace, toolkit::LogType type);
    // Bound to the box's "Clear" button.
    Q_INVOKABLE void DeleteLog() {
        logStack.clear();
        m_heights.clear();
    }

    // Oldest first.
    QStringList entries() const;

    // Window pixels from the top-left: 300 × 400 at (5, 30) on the desktop, 800 × 1600 at (5, 30)
    // on the phone, cut to the window where it is smaller than that.
    static QRectF BoxRect(bool phone, const QSizeF &screen);
    // The "Clear" button in the box's top-right corner, and the part of the box below it where
    // the entries are drawn.
    static QRectF ClearButtonRect(const QRectF &box, int fontSize);
    static QRectF EntriesRect(const QRectF &box, int fontSize);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnGUI() override;

private:
    // One kept message; its text is made when first read.
    struct Entry {
        QString color;
        QString condition;
        toolkit::StackTrace trace;
        bool wholeTrace = false;
        mutable std::optional<QString> text;
        const QString &Text() const;
    };

    void unsubscribe();
    std::deque<Entry> logStack;
    // Drawn height of each entry at m_heightsFor (width, font size); measured once per entry.
    std::deque<double> m_heights;
    std::pair<double, int> m_heightsFor{0, 0};
    int m_subscription = -1;
};

} // namespace shell
