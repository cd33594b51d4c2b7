#pragma once

#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The key-value preference store: string values in one SQLite file ("prefs.sqlite" in the data
// folder, WAL mode). Every write is its own committed transaction, so a crash of the app loses
// nothing; reads come from an in-memory copy loaded at open.
//
// A file that cannot be opened or read is left untouched: the store then runs in memory only and
// logs why, so nothing already stored is overwritten.
class PreferenceStore {
public:
    explicit PreferenceStore(const QString &filePath);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore &) = delete;
    PreferenceStore &operator=(const PreferenceStore &) = delete;

    bool isPersistent() const { return m_db != nullptr; }

    // "" when absent.
    QString getString(const QString &key, const QString &fallback = {}) const;
    bool hasKey(const QString &key) const { return m_values.contains(key); }
    void setString(const QString &key, const QString &value);
    void deleteKey(const QString &key);
    void deleteAll();
    // Writes everything to the main database file now (a WAL checkpoint).
    void save();

    int count() const { return int(m_values.size()); }

private:
    bool exec(const char *sql);
    QHash<QString, QString> m_values;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_upsert = nullptr;
    sqlite3_stmt *m_delete = nullptr;
    QString m_path;
};

} // namespace platform
