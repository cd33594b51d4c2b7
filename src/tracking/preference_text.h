#pragma once

#include <stdexcept>
#include <string>

#include "platform/preference_store.h"

namespace tracking {

// A store write that was not committed (a full disk, a read-only data folder). The store still
// holds what it held before, so the screens keep showing what is stored.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The preference store of the running platform, as UTF-8 text. Throws RecordError when no
// platform has been built.
std::string readPreference(const char *key, const char *fallback);
// One committed write; SaveError when it was not committed.
void writePreference(const char *key, const std::string &value);

// The writes of one user action that changes several keys: committed together or not at all, so
// a kill or a failed commit leaves all of them as they were or all of them changed.
class PreferenceWrites {
public:
    PreferenceWrites &set(const char *key, const std::string &value);
    // SaveError when the store did not commit; nothing of the batch is then stored.
    void commit();

private:
    platform::PreferenceStore::Batch m_batch;
    std::string m_keys; // for the failure's text
};

} // namespace tracking
