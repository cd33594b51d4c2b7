/*
 * Turns exceptions into log lines and into the reasons shown to the user. Log lines share one
 * wording from failureText(), which FailureLatch also compares to suppress repeats. storeChange()
 * joins both paths: it logs the failure, then shows the notice with the text that
 * NotSaved::reason() picks by exception type and stored key.
 */
#include "tracking/failure_log.h"

#include <cstring>

#include "toolkit/log.h"
#include "tracking/preference_text.h"
#include "tracking/view_controllers.h"

namespace tracking {

const QString HistoryUnreadableText =
    QStringLiteral("The sleep history could not be read. It is kept unchanged.");
const QString ActiveUnreadableText = QStringLiteral("The running sleep could not be read.");
const QString CounterUnreadableText =
    QStringLiteral("The record counter could not be read. It is kept unchanged.");

static QString failureText(const char *what, const std::exception &error) {
    return QStringLiteral("Sleep log: %1 failed: %2")
        .arg(QLatin1String(what), QString::fromUtf8(error.what()));
}

void logFailure(const char *what, const std::exception &error) {
    toolkit::Log::error(failureText(what, error));
}

// A read failing alike on 600 frames logs one line; failures A, B, A log three, since only the
// last text is remembered.
void FailureLatch::failed(const char *what, const std::exception &error) {
    const QString text = failureText(what, error);
    if (text == m_last)
        return;
    m_last = text;
    toolkit::Log::error(text);
}

QString NotSaved::reason(const std::exception &error) {
    if (dynamic_cast<const SaveError *>(&error))
        return QStringLiteral("The change could not be written; what is shown is what is stored.");
    if (const auto *unreadable = dynamic_cast<const RecordError *>(&error)) {
        const char *key = unreadable->storedKey();
        // The key may be null, which strcmp must not receive; a null or other key falls through to
        // the general text.
        if (key && std::strcmp(key, "history") == 0)
            return HistoryUnreadableText;
        if (key && std::strcmp(key, "activeRecord") == 0)
            return ActiveUnreadableText;
        if (key && std::strcmp(key, "UniqueId") == 0)
            return CounterUnreadableText;
        return QStringLiteral("A stored record could not be read.");
    }
    return QString::fromUtf8(error.what());
}

// The exception ends here, so the caller learns of the failure only from the result. Anything
// thrown that does not derive from std::exception passes through.
bool storeChange(const char *what, const std::function<void()> &fn) {
    try {
        fn();
        return true;
    } catch (const std::exception &e) {
        logFailure(what, e);
        TrackingViewController::ShowNotice(NotSaved::Title, NotSaved::reason(e));
        return false;
    }
}

} // namespace tracking
