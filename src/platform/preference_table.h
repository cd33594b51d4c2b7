#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>
#include <QStringView>

namespace platform {

// The preference store's copy in memory: every key and value as UTF-16 text in one buffer, in the
// order they were added, and an open-addressing index over the keys (linear probing, at most half
// full). Loading N keys appends to two arrays with no allocation per key, and a pass over all keys
// reads memory front to back, so both stay linear at hundreds of thousands of keys, where a hash
// of separately allocated strings spends most of its time waiting for memory.
//
// Views handed out point into the buffer and are valid until the next change.
class PreferenceTable {
public:
    // Room for this many keys and this many UTF-16 units of text, so a load does not regrow (the
    // index is sized by finishLoading).
    void reserve(qsizetype keys, qsizetype textUnits);

    qsizetype size() const { return qsizetype(m_entries.size()); }
    bool contains(QStringView key) const { return slotOf(key, hashOf(key)) >= 0; }
    std::optional<QStringView> find(QStringView key) const;

    // Adds the key or replaces its value. Neither text may point into this table.
    void insert(QStringView key, QStringView value);
    // Loading: adds a key and value in UTF-8 as SQLite hands them (invalid bytes read as
    // QString::fromUtf8 does), to be found once finishLoading() has indexed them all. A key added
    // twice keeps its later value.
    void appendLoaded(const char *key, qsizetype keySize, const char *value, qsizetype valueSize);
    void finishLoading();
    // False when the key is absent.
    bool remove(QStringView key);
    void clear();

    // f(key, value) for every key, in no particular order.
    template <class F> void forEach(F &&f) const {
        const char16_t *text = m_text.data();
        for (const Entry &e : m_entries)
            f(QStringView(text + e.key, qsizetype(e.keyLength)),
              QStringView(text + e.value, qsizetype(e.valueLength)));
    }

private:
    struct Entry {
        qint64 key = 0;   // offset of the key's text in m_text
        qint64 value = 0; // offset of the value's text
        quint32 keyLength = 0;
        quint32 valueLength = 0;
        quint32 hash = 0;
    };

    static quint32 hashOf(QStringView key);
    // A slot holds the key's hash above the entry's position + 1 (0: empty), so a probe compares
    // hashes without reading the entry.
    static quint64 slotValue(quint32 hash, std::size_t pos) { return quint64(hash) << 32 | quint64(pos + 1); }
    static std::size_t posOf(quint64 slot) { return std::size_t(quint32(slot)) - 1; }
    // The index slot holding key, or -1.
    qsizetype slotOf(QStringView key, quint32 hash) const;
    QStringView keyAt(const Entry &e) const { return {m_text.data() + e.key, qsizetype(e.keyLength)}; }
    qint64 append(QStringView text);
    qint64 appendUtf8(const char *text, qsizetype size, quint32 *length);
    void setValue(Entry &e, QStringView value);
    void addEntry(Entry e);
    // Indexes every entry anew in a table of this many slots; false when two entries hold one key.
    bool growIndex(qsizetype capacity);
    void compactIfWasteful();

    std::vector<char16_t> m_text;
    std::vector<Entry> m_entries;
    std::vector<quint64> m_slots; // see slotValue
    qint64 m_waste = 0;           // UTF-16 units of m_text no entry uses any more
};

} // namespace platform
