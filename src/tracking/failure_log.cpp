#include "tracking/failure_log.h"

#include "toolkit/log.h"

namespace tracking {

static QString failureText(const char *what, const std::exception &error) {
    return QStringLiteral("Sleep log: %1 failed: %2")
        .arg(QLatin1String(what), QString::fromUtf8(error.what()));
}

void logFailure(const char *what, const std::exception &error) {
    toolkit::Log::error(failureText(what, error));
}

void FailureLatch::failed(const char *what, const std::exception &error) {
    const QString text = failureText(what, error);
    if (text == m_last)
        return;
    m_last = text;
    toolkit::Log::error(text);
}

} // namespace tracking
