// Reading and writing the sleep log's keys, with failed commits raised as SaveError.
#include "tracking/preference_text.h"

#include "platform/platform.h"
#include "tracking/record.h"

namespace tracking {
namespace {

// Looked up on each call, not cached. Without a platform even a write throws RecordError, not
// SaveError, so callers that save can meet both.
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
    // Asking for the key first keeps a stored empty text apart from a missing key: only the latter
    // gives the fallback.
    if (!store.hasKey(k))
        return fallback;
    return store.getString(k).toStdString();
}

void writePreference(const char *key, const std::string &value) {
    if (!prefs().setString(QString::fromLatin1(key), QString::fromStdString(value)))
        throw SaveError(std::string("the store did not commit \"") + key + "\"");
}

PreferenceWrites &PreferenceWrites::set(const char *key, const std::string &value) {
    m_batch.set(QString::fromLatin1(key), QString::fromStdString(value));
    // Builds the quoted list for the error text: setting a and then b gives "a", "b".
    m_keys += m_keys.empty() ? "\"" : ", \"";
    m_keys += key;
    m_keys += '"';
    return *this;
}

void PreferenceWrites::commit() {
    // An empty batch returns before prefs() is called, so it succeeds even without a platform.
    if (m_batch.isEmpty())
        return;
    if (!prefs().commit(m_batch))
        throw SaveError("the store did not commit " + m_keys);
}

} // namespace tracking
