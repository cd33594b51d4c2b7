#include "shell/debug_log.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>

#include "shell/display_settings.h"
#include "shell/util.h"
#include "toolkit/gui.h"

namespace shell {

DebugLog::~DebugLog() {
    unsubscribe();
}

void DebugLog::Awake() {
    // No trace is captured for an information message that would be dropped.
    m_subscription = toolkit::Log::subscribe(
        [this](const QString &message, const QString &trace, toolkit::LogType type) {
            LogCallback(message, trace, type);
        },
        [](toolkit::LogType type) { return type != toolkit::LogType::Log || NormalLog; });
}

void DebugLog::OnDestroy() {
    unsubscribe();
}

void DebugLog::unsubscribe() {
    if (m_subscription >= 0)
        toolkit::Log::unsubscribe(m_subscription);
    m_subscription = -1;
}

void DebugLog::LogCallback(const QString &condition, const QString &stackTrace, toolkit::LogType type) {
    QString color;
    bool wholeTrace = false;
    switch (type) {
    case toolkit::LogType::Error:
    case toolkit::LogType::Assert:
        color = QStringLiteral("red");
        break;
    case toolkit::LogType::Warning:
        color = QStringLiteral("yellow");
        break;
    case toolkit::LogType::Log:
        if (!NormalLog)
            return;
        break;
    case toolkit::LogType::Exception:
        color = QStringLiteral("red");
        wholeTrace = true;
        break;
    }
    QString trace = stackTrace;
    if (!wholeTrace) {
        // Everything up to and including the first line feed: the logging call itself.
        const qsizetype nl = trace.indexOf(QLatin1Char('\n'));
        if (nl >= 0)
            trace = trace.mid(nl + 1);
    }
    if (int(logStack.size()) >= LOG_MAX)
        logStack.pop_front();
    logStack.push_back(
        QStringLiteral("<color=%1>%2</color> <color=white>on %3</color>").arg(color, condition, trace));
}

QRectF DebugLog::BoxRect(bool phone) {
    return phone ? QRectF(5, 30, 800, 1600) : QRectF(5, 30, 300, 400);
}

void DebugLog::OnGUI() {
    if (!IsLogDebug)
        return;
    const QRectF box = BoxRect(Util::isRunningOnAndroid());
    toolkit::Gui::Box(box);
    toolkit::GuiStyle style;
    style.fontSize = DisplaySettings::FontSize;
    QFont font;
    font.setPixelSize(std::max(1, style.fontSize));
    const QFontMetricsF metrics(font);
    static const QRegularExpression tag(QStringLiteral("</?color[^>]*>"));
    const double width = box.width() - 8;
    double y = box.top() + 4;
    // Each entry as its own word-wrapped label, stacked from the top; what does not fit is cut off.
    for (const QString &entry : logStack) {
        if (y >= box.bottom())
            break;
        QString plain = entry;
        plain.remove(tag);
        const double h =
            metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::TextWrapAnywhere, plain)
                .height();
        const double shown = std::min(h, box.bottom() - y);
        toolkit::Gui::Label(QRectF(box.left() + 4, y, width, shown), entry, style);
        y += h + 2;
    }
}

} // namespace shell
