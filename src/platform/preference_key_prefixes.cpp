#include "platform/preference_key_prefixes.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The least text above every text that starts with prefix; none when there is none (all 0xff).
std::optional<QByteArray> pastPrefix(QByteArray prefix) {
    while (!prefix.isEmpty() && quint8(prefix.back()) == 0xff)
        prefix.chop(1);
    if (prefix.isEmpty())
        return std::nullopt;
    prefix.back() = char(quint8(prefix.back()) + 1);
    return prefix;
}

} // namespace

PreferenceKeyPrefixes::PreferenceKeyPrefixes(const QStringList &prefixes) {
    for (const QString &p : prefixes)
        if (!p.isEmpty())
            m_prefixes.push_back(p.toUtf8());
    std::sort(m_prefixes.begin(), m_prefixes.end());
    // A prefix that starts with another adds nothing: after the sort it follows that one.
    std::vector<QByteArray> kept;
    for (const QByteArray &p : m_prefixes)
        if (kept.empty() || !p.startsWith(kept.back()))
            kept.push_back(p);
    m_prefixes = std::move(kept);
    for (const QByteArray &p : m_prefixes)
        m_texts.push_back(QString::fromUtf8(p));
}

bool PreferenceKeyPrefixes::covers(QStringView key) const {
    for (const QString &p : m_texts)
        if (key.startsWith(p))
            return true;
    return false;
}

bool PreferenceKeyPrefixes::covers(const char *utf8, qsizetype size) const {
    for (const QByteArray &p : m_prefixes)
        if (size >= p.size() && std::memcmp(utf8, p.constData(), std::size_t(p.size())) == 0)
            return true;
    return false;
}

std::vector<PreferenceKeyPrefixes::Range> PreferenceKeyPrefixes::uncovered() const {
    std::vector<Range> ranges;
    std::optional<QByteArray> from; // the end of the covered keys before, none at the start
    for (const QByteArray &p : m_prefixes) {
        // Sorted and none a prefix of another, so each covered range starts past the one before.
        if (!from || *from < p)
            ranges.push_back({from, p});
        from = pastPrefix(p);
        if (!from)
            return ranges; // covered to the end
    }
    ranges.push_back({from, std::nullopt});
    return ranges;
}

} // namespace platform
