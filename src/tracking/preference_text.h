#pragma once

#include <string>

namespace tracking {

// The preference store of the running platform, as UTF-8 text. Throws RecordError when no
// platform has been built.
std::string readPreference(const char *key, const char *fallback);
void writePreference(const char *key, const std::string &value);

} // namespace tracking
