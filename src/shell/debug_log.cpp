/*
 * Captures the toolkit's log messages into a bounded queue and paints them over the screen. The
 * subscription taken in Awake feeds LogCallback, which stores the raw message and trace; the rich
 * text is built later, when OnGUI or entries() first reads it. logStack and m_heights run in
 * parallel: index i is the same message in both, though m_heights may be shorter until OnGUI
 * catches up. Whatever removes entries from one queue has to remove them from the other.
 */
#include "shell/debug_log.h"

#include <algorithm>

#include "shell/display_settings.h"
#include "shell/util.h"
#include "toolkit/gui.h"

namespace shell {

// The subscribed lambda holds this, so the subscription must not outlive the object. OnDestroy may
// have ended it already; the second call then does nothing.
DebugLog::~DebugLog() {
    unsubscribe();
}

void DebugLog::Awake() {
    // No trace is captured for an information message that would be dropped.
    m_subscription = toolkit::Log::subscribe(
        [this](const QString &message, const toolkit::StackTrace &trace, toolkit::LogType type) {
            LogCallback(message, trace, type);
        },
        [](toolkit::LogType type) { return type != toolkit::LogType::Log || NormalLog; });
}

void DebugLog::OnDestroy() {
    unsubscribe();
}

void DebugLog::unsubscribe() {
    // A negative id means not subscribed, which makes repeated calls harmless.
    if (m_subscription >= 0)
        toolkit::Log::unsubscribe(m_subscription);
    m_subscription = -1;
}

void DebugLog::LogCallback(const QString &condition, const toolkit::StackTrace &stackTrace,
                           toolkit::LogType type) {
    Entry entry{{}, condition, stackTrace, false, std::nullopt};
    switch (type) {
    case toolkit::LogType::Error:
    case toolkit::LogType::Assert:
        entry.color = QStringLiteral("red");
        break;
    case toolkit::LogType::Warning:
        entry.color = QStringLiteral("yellow");
        break;
    case toolkit::LogType::Log:
        // The subscription's filter applies the same test, but LogCallback is public and can be
        // called directly.
        if (!NormalLog)
            return;
        break;
    case toolkit::LogType::Exception:
        entry.color = QStringLiteral("red");
        entry.wholeTrace = true;
        break;
    }
    // With LOG_MAX at 10, the eleventh message pushes out the first. Measured heights start at the
    // same front entry, so popping both fronts keeps the indexes matched; m_heights is empty if
    // nothing was measured yet.
    if (int(logStack.size()) >= LOG_MAX) {
        logStack.pop_front();
        if (!m_heights.empty())
            m_heights.pop_front();
    }
    logStack.push_back(std::move(entry));
}

const QString &DebugLog::Entry::Text() const {
    if (!text) {
        QString shown = trace.text();
        if (!wholeTrace) {
            // Everything up to and including the first line feed: the logging call itself.
            const qsizetype nl = shown.indexOf(QLatin1Char('\n'));
            // A trace without a line feed is kept whole.
            if (nl >= 0)
                shown = shown.mid(nl + 1);
        }
        // The three-argument arg() substitutes in one pass, so a "%1" inside a message is not
        // replaced again.
        text = QStringLiteral("<color=%1>%2</color> <color=white>on %3</color>").arg(color, condition, shown);
    }
    return *text;
}

QStringList DebugLog::entries() const {
    QStringList list;
    for (const Entry &e : logStack)
        list << e.Text();
    return list;
}

QRectF DebugLog::BoxRect(bool phone, const QSizeF &screen) {
    constexpr double kEdge = 5; // pixels kept free at the window's right and bottom edges
    QRectF box = phone ? QRectF(5, 30, 800, 1600) : QRectF(5, 30, 300, 400);
    // A phone window 720 wide gives 720 - 5 - 5 = 710. The lower bound of 1 keeps the size
    // positive in a tiny window.
    if (phone && screen.width() > 0)
        box.setWidth(std::clamp(screen.width() - kEdge - box.x(), 1.0, box.width()));
    if (phone && screen.height() > 0)
        box.setHeight(std::clamp(screen.height() - kEdge - box.y(), 1.0, box.height()));
    return box;
}

QRectF DebugLog::ClearButtonRect(const QRectF &box, int fontSize) {
    // Font size 11 gives a button 49.5 by 19.8; sizes below 8 count as 8.
    const double h = std::max(fontSize, 8) * 1.8;
    const double w = std::max(fontSize, 8) * 4.5;
    return QRectF(box.right() - 4 - w, box.top() + 4, w, h);
}

QRectF DebugLog::EntriesRect(const QRectF &box, int fontSize) {
    const QRectF clear = ClearButtonRect(box, fontSize);
    return QRectF(box.left() + 4, clear.bottom() + 4, box.width() - 8, box.bottom() - 4 - clear.bottom() - 4);
}

void DebugLog::OnGUI() {
    if (!IsLogDebug)
        return;
    const QRectF box = BoxRect(Util::isRunningOnAndroid(), toolkit::Gui::ScreenSize());
    toolkit::GuiStyle style;
    style.fontSize = DisplaySettings::FontSize;
    toolkit::Gui::Box(box);
    toolkit::GuiStyle buttonStyle = style;
    buttonStyle.alignment = Qt::AlignHCenter | Qt::AlignTop;
    if (toolkit::Gui::Button(ClearButtonRect(box, style.fontSize), QStringLiteral("Clear"), buttonStyle))
        DeleteLog();

    const QRectF area = EntriesRect(box, style.fontSize);
    // Wrapping depends on both values, so a change in either discards every measured height.
    const std::pair<double, int> key{area.width(), style.fontSize};
    if (m_heightsFor != key) {
        m_heights.clear();
        m_heightsFor = key;
    }
    // m_heights.size() is the index of the first unmeasured entry, so only new messages are
    // measured.
    while (m_heights.size() < logStack.size())
        m_heights.push_back(
            toolkit::Gui::LabelSize(logStack[m_heights.size()].Text(), area.width(), style).height());

    // Oldest to newest from the top, scrolled to the newest: when they do not all fit, the oldest
    // give way and the newest ends at the bottom. An entry taller than the box shows its start.
    constexpr double kGap = 2;
    // Walks back from the newest, which is taken even if it is too tall. With heights 60, 50, 30
    // and an area of 100, it takes 30, then 30 + 2 + 50 = 82, and stops because 82 + 2 + 60
    // exceeds 100; first is 1.
    std::size_t first = logStack.size();
    double used = 0;
    while (first > 0 && (first == logStack.size() || used + kGap + m_heights[first - 1] <= area.height())) {
        used += (first == logStack.size() ? 0 : kGap) + m_heights[first - 1];
        --first;
    }
    double y = first > 0 ? area.bottom() - std::min(used, area.height()) : area.top();
    for (std::size_t i = first; i < logStack.size(); ++i) {
        // Cuts an entry at the area's bottom, which matters when the newest alone is taller than
        // the area.
        const double shown = std::min(m_heights[i], area.bottom() - y);
        if (shown <= 0)
            break;
        toolkit::Gui::Label(QRectF(area.left(), y, area.width(), shown), logStack[i].Text(), style);
        y += m_heights[i] + kGap;
    }
}

} // namespace shell
