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

bool PreferenceStore::stepWrite(const QString &key, const std::optional<QString> &value) {
    sqlite3_stmt *stmt = value ? m_upsert : m_delete;
    const QByteArray k = key.toUtf8();
    const QByteArray v = value ? value->toUtf8() : QByteArray();
    sqlite3_bind_text(stmt, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
    if (value)
        sqlite3_bind_text(stmt, 2, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    if (!ok)
        Log::error(QStringLiteral("Preference store: %1 %2 failed: %3")
                       .arg(value ? QStringLiteral("writing") : QStringLiteral("deleting"), key,
                            QString::fromUtf8(sqlite3_errmsg(m_db))));
    sqlite3_reset(stmt);
    return ok;
}

bool PreferenceStore::setString(const QString &key, const QString &value) {
    if (m_db && !stepWrite(key, value))
        return false;
    m_values.insert(key, value);
    return true;
}

bool PreferenceStore::deleteKey(const QString &key) {
    if (m_db && !stepWrite(key, std::nullopt))
        return false;
    m_values.remove(key);
    return true;
}

bool PreferenceStore::deleteAll() {
    if (m_db && !exec("DELETE FROM prefs"))
        return false;
    m_values.clear();
    return true;
}

bool PreferenceStore::commit(const Batch &batch) {
    if (m_db) {
        if (!exec("BEGIN IMMEDIATE"))
            return false;
        for (const auto &[key, value] : batch.m_ops) {
            if (!stepWrite(key, value)) {
                exec("ROLLBACK");
                return false;
            }
        }
        if (!exec("COMMIT")) {
            exec("ROLLBACK");
            return false;
        }
    }
    for (const auto &[key, value] : batch.m_ops) {
        if (value)
            m_values.insert(key, *value);
        else
            m_values.remove(key);
    }
    return true;
}

void PreferenceStore::save() {
    if (m_db)
        exec("PRAGMA wal_checkpoint(FULL)");
}

} // namespace platform
