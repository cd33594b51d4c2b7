#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QStringList>
#include <QStringView>

namespace platform {

// A set of key prefixes, as SQLite orders keys (BINARY: bytes of UTF-8, a shorter text first).
// The keys starting with a prefix are exactly those in [prefix, prefix with its last byte one
// higher), so the keys outside every prefix are a few ranges that an index on the key reads
// without touching the rest. The preference store loads those first and the others on first need.
class PreferenceKeyPrefixes {
public:
    PreferenceKeyPrefixes() = default;
    // Empty prefixes are ignored.
    explicit PreferenceKeyPrefixes(const QStringList &prefixes);

    bool isEmpty() const { return m_prefixes.empty(); }
    bool covers(QStringView key) const;
    bool covers(const char *utf8, qsizetype size) const;

    // A range of keys [from, to); no bound where absent.
    struct Range {
        std::optional<QByteArray> from, to;
    };
    // The ranges of the keys that no prefix covers, in key order (one unbounded range when there
    // are no prefixes).
    std::vector<Range> uncovered() const;

private:
    std::vector<QByteArray> m_prefixes; // UTF-8, none a prefix of another, sorted
    std::vector<QString> m_texts;       // the same as text
};

} // namespace platform
