#include "tracking/preference_text.h"

#include "platform/platform.h"
#include "tracking/record.h"

namespace tracking {
namespace {

platform::PreferenceStore &prefs() {
    auto *p = platform::Platform::instance();
    if (!p)
        throw RecordError("no preference store");
    return p->prefs();
}

} // namespace

std::string readPreference(const char *key, const char *fallback) {
    auto &store = prefs();
    const QString k = QString::fromLatin1(key);
    if (!store.hasKey(k))
        return fallback;
    return store.getString(k).toStdString();
}

void writePreference(const char *key, const std::string &value) {
    prefs().setString(QString::fromLatin1(key), QString::fromStdString(value));
}

} // namespace tracking
