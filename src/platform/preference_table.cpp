#include "platform/preference_table.h"

#include <algorithm>
#include <bit>

#include <QHashFunctions>

namespace platform {

quint32 PreferenceTable::hashOf(QStringView key) {
    return quint32(qHash(key, 0));
}

void PreferenceTable::reserve(qsizetype keys, qsizetype textUnits) {
    m_entries.reserve(std::size_t(std::max<qsizetype>(keys, 0)));
    m_text.reserve(std::size_t(std::max<qsizetype>(textUnits, 0)));
}

qsizetype PreferenceTable::slotOf(QStringView key, quint32 hash) const {
    if (m_slots.empty())
        return -1;
    const std::size_t mask = m_slots.size() - 1;
    // At most half the slots are taken, so an empty one ends every probe.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const quint64 s = m_slots[i];
        if (s == 0)
            return -1;
        if (quint32(s >> 32) == hash && keyAt(m_entries[posOf(s)]) == key)
            return qsizetype(i);
    }
}

std::optional<QStringView> PreferenceTable::find(QStringView key) const {
    const qsizetype slot = slotOf(key, hashOf(key));
    if (slot < 0)
        return std::nullopt;
    const Entry &e = m_entries[posOf(m_slots[std::size_t(slot)])];
    return QStringView(m_text.data() + e.value, qsizetype(e.valueLength));
}

qint64 PreferenceTable::append(QStringView text) {
    const qint64 at = qint64(m_text.size());
    m_text.insert(m_text.end(), text.utf16(), text.utf16() + text.size());
    return at;
}

qint64 PreferenceTable::appendUtf8(const char *text, qsizetype size, quint32 *length) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    unsigned char high = 0;
    for (qsizetype i = 0; i < size; ++i)
        high |= bytes[i];
    if (high < 0x80) { // ASCII: one UTF-16 unit per byte
        const qint64 at = qint64(m_text.size());
        m_text.insert(m_text.end(), bytes, bytes + size);
        *length = quint32(size);
        return at;
    }
    const QString decoded = QString::fromUtf8(text, size);
    *length = quint32(decoded.size());
    return append(decoded);
}

bool PreferenceTable::growIndex(qsizetype capacity) {
    m_slots.assign(std::size_t(capacity), 0);
    const std::size_t mask = m_slots.size() - 1;
    const std::size_t count = m_entries.size();
    // The slots of a large table lie far apart in memory: asking for a few entries ahead lets
    // those reads overlap instead of waiting for each in turn.
    constexpr std::size_t ahead = 16;
    for (std::size_t n = 0; n < count; ++n) {
        if (n + ahead < count)
            __builtin_prefetch(&m_slots[m_entries[n + ahead].hash & mask], 1);
        const quint32 hash = m_entries[n].hash;
        std::size_t i = hash & mask;
        for (; m_slots[i] != 0; i = (i + 1) & mask)
            if (quint32(m_slots[i] >> 32) == hash &&
                keyAt(m_entries[posOf(m_slots[i])]) == keyAt(m_entries[n]))
                return false;
        m_slots[i] = slotValue(hash, n);
    }
    return true;
}

void PreferenceTable::addEntry(Entry e) {
    if ((m_entries.size() + 1) * 2 > m_slots.size())
        growIndex(qsizetype(std::max<std::size_t>(16, m_slots.size() * 2)));
    m_entries.push_back(e);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = e.hash & mask;
    while (m_slots[i] != 0)
        i = (i + 1) & mask;
    m_slots[i] = slotValue(e.hash, m_entries.size() - 1);
}

void PreferenceTable::setValue(Entry &e, QStringView value) {
    if (value.size() <= qsizetype(e.valueLength)) {
        // Same length or shorter (a date-time, a flag): written over the old text.
        std::copy(value.utf16(), value.utf16() + value.size(), m_text.begin() + e.value);
        m_waste += e.valueLength - quint32(value.size());
    } else {
        m_waste += e.valueLength;
        e.value = append(value);
    }
    e.valueLength = quint32(value.size());
    compactIfWasteful();
}

void PreferenceTable::insert(QStringView key, QStringView value) {
    const quint32 hash = hashOf(key);
    if (const qsizetype slot = slotOf(key, hash); slot >= 0) {
        setValue(m_entries[posOf(m_slots[std::size_t(slot)])], value);
        return;
    }
    Entry e;
    e.hash = hash;
    e.keyLength = quint32(key.size());
    e.key = append(key);
    e.valueLength = quint32(value.size());
    e.value = append(value);
    addEntry(e);
}

void PreferenceTable::appendLoaded(const char *key, qsizetype keySize, const char *value,
                                   qsizetype valueSize) {
    Entry e;
    e.key = appendUtf8(key, keySize, &e.keyLength);
    e.hash = hashOf(keyAt(e));
    e.value = appendUtf8(value, valueSize, &e.valueLength);
    m_entries.push_back(e);
}

void PreferenceTable::finishLoading() {
    const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(m_entries.size(), 8) * 2);
    if (growIndex(qsizetype(std::max(wanted, m_slots.size()))))
        return;
    // A key twice (a file holds each key once, so only a damaged one gets here): added one by
    // one, the later value replacing the earlier.
    std::vector<Entry> loaded;
    loaded.swap(m_entries);
    std::vector<char16_t> text;
    text.swap(m_text);
    std::fill(m_slots.begin(), m_slots.end(), 0);
    m_waste = 0;
    for (const Entry &e : loaded)
        insert(QStringView(text.data() + e.key, qsizetype(e.keyLength)),
               QStringView(text.data() + e.value, qsizetype(e.valueLength)));
}

bool PreferenceTable::remove(QStringView key) {
    const qsizetype found = slotOf(key, hashOf(key));
    if (found < 0)
        return false;
    const std::size_t mask = m_slots.size() - 1;
    const std::size_t pos = posOf(m_slots[std::size_t(found)]);
    m_waste += m_entries[pos].keyLength + m_entries[pos].valueLength;
    // Backward-shift deletion: every later key of the probe run that may move into the hole does,
    // so no probe ever stops early at it.
    std::size_t hole = std::size_t(found);
    for (std::size_t j = (hole + 1) & mask; m_slots[j] != 0; j = (j + 1) & mask) {
        const std::size_t home = quint32(m_slots[j] >> 32) & mask;
        const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (!stays) {
            m_slots[hole] = m_slots[j];
            hole = j;
        }
    }
    m_slots[hole] = 0;
    // The last entry takes the removed one's place, and its slot says so.
    const std::size_t last = m_entries.size() - 1;
    if (pos != last) {
        m_entries[pos] = m_entries[last];
        std::size_t i = m_entries[pos].hash & mask;
        while (m_slots[i] != slotValue(m_entries[pos].hash, last))
            i = (i + 1) & mask;
        m_slots[i] = slotValue(m_entries[pos].hash, pos);
    }
    m_entries.pop_back();
    if (m_entries.empty())
        clear();
    else
        compactIfWasteful();
    return true;
}

void PreferenceTable::clear() {
    m_text.clear();
    m_entries.clear();
    std::fill(m_slots.begin(), m_slots.end(), 0);
    m_waste = 0;
}

void PreferenceTable::compactIfWasteful() {
    // Text left behind by changes and removals is dropped once it is half the buffer, so the
    // buffer stays within twice what is stored and each change costs amortised constant time.
    if (m_waste < 4096 || m_waste * 2 < qint64(m_text.size()))
        return;
    std::vector<char16_t> text;
    text.reserve(m_text.size() - std::size_t(m_waste));
    for (Entry &e : m_entries) {
        const qint64 key = qint64(text.size());
        text.insert(text.end(), m_text.begin() + e.key, m_text.begin() + e.key + e.keyLength);
        const qint64 value = qint64(text.size());
        text.insert(text.end(), m_text.begin() + e.value, m_text.begin() + e.value + e.valueLength);
        e.key = key;
        e.value = value;
    }
    m_text = std::move(text);
    m_waste = 0;
}

} // namespace platform
