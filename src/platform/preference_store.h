#pragma once

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include <QString>
#include <QStringView>

#include "platform/preference_key_prefixes.h"
#include "platform/preference_table.h"
#include "platform/sqlite_database.h"
#include "platform/sqlite_statement.h"

struct sqlite3;

namespace platform {

// The key-value preference store: string values in one SQLite file ("prefs.sqlite" in the data
// folder, WAL mode). Every write is its own committed transaction, so a crash of the app loses
// nothing; reads come from an in-memory copy loaded at open.
//
// Three ways to run:
// - writable: the normal case;
// - read-only: the file or its folder cannot be written (read-only medium, full disk, no rights).
//   Everything stored is loaded and shown; every write fails and says so;
// - memory only: the file cannot be read at all (not a database). It is left untouched, the store
//   keeps values for this run only and logs why, so nothing already stored is overwritten.
class PreferenceStore {
public:
    enum class Access { ReadWrite, ReadOnly };

    // Keys starting with one of loadLater (a large set the first screens do not read, such as the
    // fields of every to-do) are left in the file at open and read by loadPending(), which every
    // operation that needs them calls first: a look-up of such a key, a pass over all keys, the
    // count and any write. Read-only stores load everything at open.
    explicit PreferenceStore(const QString &filePath, Access access = Access::ReadWrite,
                             const QStringList &loadLater = {});
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore &) = delete;
    PreferenceStore &operator=(const PreferenceStore &) = delete;

    // Values come from and go to the file (writable or read-only).
    bool isPersistent() const { return m_db.isOpen() || m_readOnly; }
    // Loaded from the file, but nothing can be written to it.
    bool isReadOnly() const { return m_readOnly; }

    // Reads the keys left for later, if any are still in the file only. The app calls it once its
    // first frame is on screen. Should the read fail, the store turns read-only (with a log line)
    // so that nothing it could not read is written over.
    void loadPending() const;
    bool hasPendingKeys() const { return m_pending; }

    // "" when absent.
    QString getString(const QString &key, const QString &fallback = {}) const;
    bool hasKey(const QString &key) const {
        loadPendingFor(key);
        return m_values.contains(key);
    }
    // Each write is one committed transaction. False (with a log line) when the commit failed: the
    // in-memory copy then still holds what is on disk, so a screen never shows an unsaved value.
    bool setString(const QString &key, const QString &value);
    bool deleteKey(const QString &key);
    bool deleteAll();

    // Several keys changed by one user action, committed together or not at all. Operations apply
    // in order, so a later one on the same key wins.
    class Batch {
    public:
        Batch &set(const QString &key, const QString &value) {
            m_ops.push_back({key, value});
            return *this;
        }
        Batch &remove(const QString &key) {
            m_ops.push_back({key, std::nullopt});
            return *this;
        }
        bool isEmpty() const { return m_ops.empty(); }
        int size() const { return int(m_ops.size()); }

    private:
        friend class PreferenceStore;
        std::vector<std::pair<QString, std::optional<QString>>> m_ops;
    };
    // Applies the batch in one transaction; false (memory unchanged) when it failed.
    bool commit(const Batch &batch);
    // Writes everything to the main database file now (a WAL checkpoint).
    void save();

    // Changes whenever what the store holds may have changed, and differs between any two stores
    // of the process: a copy of something read from it is current while this stays the same.
    quint64 version() const { return m_version; }

    int count() const {
        loadPending();
        return int(m_values.size());
    }
    // Calls f(key, value) for every stored key, in no particular order: one pass over the
    // in-memory copy, for readers that take many keys by prefix without a look-up per key. An f
    // that takes QStringViews reads the texts in place (valid during the call only, and the store
    // must not change meanwhile); one that takes QStrings gets copies.
    template <class F> void forEach(F &&f) const {
        loadPending();
        if constexpr (std::is_invocable_v<F &, QStringView, QStringView>)
            m_values.forEach(f);
        else
            m_values.forEach(
                [&f](QStringView key, QStringView value) { f(key.toString(), value.toString()); });
    }

    // Makes every later write fail inside SQLite as on a read-only medium (PRAGMA query_only), so
    // that tests reach the real failure path of each screen that saves. Off again with false.
    void failWritesForTesting(bool fail);

private:
    enum class OpenResult { Opened, CannotWrite, Unreadable };
    OpenResult openWritable(const QByteArray &path);
    bool loadReadOnly(const QByteArray &path);
    bool load(sqlite3 *db, QString *error);
    // Adds the rows of sql (binding the texts given) to the copy; only those under a prefix of
    // m_later when onlyLater.
    bool scan(sqlite3 *db, const char *sql, const std::vector<QByteArray> &texts, bool onlyLater,
              QString *error) const;
    void loadPendingFor(QStringView key) const {
        if (m_pending && m_later.covers(key))
            loadPending();
    }
    bool refuseWrite(const QString &what) const;
    bool stepWrite(const QString &key, const std::optional<QString> &value);

    // Filled at open, and by loadPending() with what was left for later.
    mutable PreferenceTable m_values;
    PreferenceKeyPrefixes m_later;
    mutable bool m_pending = false; // keys under m_later are still in the file only
    SqliteDatabase m_db{QStringLiteral("Preference store")};
    // Prepared once at open (after m_db, so they are finalized before it closes).
    SqliteStatement m_upsert, m_update, m_delete;
    QString m_path;
    mutable bool m_readOnly = false;
    mutable quint64 m_version = nextVersion();
    static quint64 nextVersion();
};

} // namespace platform
