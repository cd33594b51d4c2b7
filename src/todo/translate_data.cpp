// Upload of all to-dos as one JSON form field to the configured endpoint.
#include "todo/translate_data.h"

#include "platform/platform.h"
#include "platform/redaction.h"
#include "todo/serialization.h"
#include "todo/setting.h"
#include "todo/todo_data.h"
#include "toolkit/log.h"

using toolkit::Log;

namespace todo {

TranslateData::~TranslateData() {
    if (Ts == this)
        Ts = nullptr;
}

void TranslateData::OnDestroy() {
    if (Ts == this)
        Ts = nullptr;
}

void TranslateData::test() {
    if (!Ts) {
        Log::warning(QStringLiteral("No sender in this scene: the to-dos are not sent"));
        return;
    }
    Ts->SendUserData();
}

QString TranslateData::AllTodosJson() {
    Serialization<TodoData> list(TodoData::LoadAll());
    return QString::fromStdString(ToJson(list));
}

QUrl TranslateData::ValidEndpoint(const QString &text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

bool TranslateData::SendUserData() {
    const QString json = AllTodosJson();
    // Only the size: the content is the user's titles and notes, which no log keeps.
    Log::info(QStringLiteral("Upload of the to-dos: %1 bytes of JSON").arg(json.toUtf8().size()));
    const QString setting = Setting::uploadUrl();
    if (setting.isEmpty()) {
        Log::warning(QStringLiteral("No upload endpoint is set (%1): nothing is sent")
                         .arg(QString::fromLatin1(Setting::kUploadUrlKey)));
        return false;
    }
    const QUrl endpoint = ValidEndpoint(setting);
    if (endpoint.isEmpty()) {
        // The address itself is not logged: it may carry a token.
        Log::warning(
            QStringLiteral("The upload endpoint is not an http:// or https:// address: nothing is sent"));
        return false;
    }
    StartCoroutine(Post(json, endpoint));
    return true;
}

toolkit::Task TranslateData::Post(QString jsonData, QUrl endpoint) {
    Log::info(QString::fromUtf8("Post"));
    auto *p = platform::Platform::instance();
    if (!p) {
        Log::error(QString::fromUtf8("No platform: the to-dos are not sent"));
        co_return;
    }
    platform::FormFields form;
    form.append(qMakePair(QString::fromUtf8("data"), jsonData));
    // The request is released by the client when its answer (or error) is in.
    platform::HttpLimits limits;
    limits.maxBytes = kMaxAnswerBytes; // the answer is not read: only its status counts
    toolkit::Pending<platform::HttpResponse> pending = p->http().postForm(endpoint, form, limits);
    const platform::HttpResponse answer = co_await pending;
    // Only a final 2xx is a success; a redirect loop or a 1xx ends without a network error.
    if (answer.ok()) {
        Log::info(QString::fromUtf8("Form upload complete!"));
    } else {
        // The error may carry the server's own status text: redacted, on one line, cut short.
        Log::error(answer.error.isEmpty() ? QString::fromUtf8("Form upload failed")
                                          : platform::ForLog(answer.error, platform::SecretsOf(endpoint)));
    }
}

} // namespace todo
