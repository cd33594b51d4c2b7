#include "platform/preference_store.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>

#include "toolkit/log.h"

using toolkit::Log;

namespace platform {

PreferenceStore::PreferenceStore(const QString &filePath) : m_path(filePath) {
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    const QByteArray path = filePath.toUtf8();
    if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log::error(QStringLiteral("Preference store %1 cannot be opened: %2; settings are kept in memory only")
                       .arg(filePath, QString::fromUtf8(sqlite3_errmsg(m_db))));
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    sqlite3_busy_timeout(m_db, 2000);
    // WAL with synchronous=NORMAL: a commit survives the app being killed at any moment; save()
    // checkpoints and syncs for power loss.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") ||
        !exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")) {
        Log::error(QStringLiteral("Preference store %1 is not usable; settings are kept in memory only").arg(filePath));
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    sqlite3_stmt *select = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, value FROM prefs", -1, &select, nullptr) == SQLITE_OK) {
        int rc;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            auto text = [select](int col) {
                return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(select, col)),
                                         sqlite3_column_bytes(select, col));
            };
            m_values.insert(text(0), text(1));
        }
        if (rc != SQLITE_DONE) {
            Log::error(QStringLiteral("Preference store %1 cannot be read: %2; settings are kept in memory only")
                           .arg(filePath, QString::fromUtf8(sqlite3_errmsg(m_db))));
            sqlite3_finalize(select);
            sqlite3_close(m_db);
            m_db = nullptr;
            return;
        }
    }
    sqlite3_finalize(select);
    sqlite3_prepare_v2(m_db, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2",
                       -1, &m_upsert, nullptr);
    sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?1", -1, &m_delete, nullptr);
}

PreferenceStore::~PreferenceStore() {
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    if (m_db)
        sqlite3_close(m_db);
}

bool PreferenceStore::exec(const char *sql) {
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        Log::error(QStringLiteral("Preference store: %1").arg(QString::fromUtf8(error ? error : "error")));
        sqlite3_free(error);
        return false;
    }
    return true;
}

QString PreferenceStore::getString(const QString &key, const QString &fallback) const {
    auto it = m_values.constFind(key);
    return it == m_values.constEnd() ? fallback : it.value();
}

void PreferenceStore::setString(const QString &key, const QString &value) {
    m_values.insert(key, value);
    if (!m_db)
        return;
    const QByteArray k = key.toUtf8(), v = value.toUtf8();
    sqlite3_bind_text(m_upsert, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(m_upsert, 2, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(m_upsert) != SQLITE_DONE)
        Log::error(QStringLiteral("Preference store: writing %1 failed: %2").arg(key, QString::fromUtf8(sqlite3_errmsg(m_db))));
    sqlite3_reset(m_upsert);
}

void PreferenceStore::deleteKey(const QString &key) {
    m_values.remove(key);
    if (!m_db)
        return;
    const QByteArray k = key.toUtf8();
    sqlite3_bind_text(m_delete, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(m_delete) != SQLITE_DONE)
        Log::error(QStringLiteral("Preference store: deleting %1 failed").arg(key));
    sqlite3_reset(m_delete);
}

void PreferenceStore::deleteAll() {
    m_values.clear();
    if (m_db)
        exec("DELETE FROM prefs");
}

void PreferenceStore::save() {
    if (m_db)
        exec("PRAGMA wal_checkpoint(FULL)");
}

} // namespace platform
