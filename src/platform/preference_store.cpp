#include "platform/preference_store.h"

#include <algorithm>
#include <atomic>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "platform/sqlite_transaction.h"
#include "toolkit/log.h"

using toolkit::Log;

namespace platform {

namespace {

// SQLite result codes that mean "this file or folder cannot be written" (as opposed to "this is
// not a database"): such a store is still loaded, read-only.
bool meansCannotWrite(int rc) {
    switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_AUTH:
    case SQLITE_BUSY:
        return true;
    default:
        return false;
    }
}

QString errorText(sqlite3 *db) {
    return QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
}

} // namespace

PreferenceStore::PreferenceStore(const QString &filePath, Access access, const QStringList &loadLater)
    : m_path(filePath) {
    const QByteArray path = filePath.toUtf8();
    if (access == Access::ReadWrite) {
        m_later = PreferenceKeyPrefixes(loadLater);
        QDir().mkpath(QFileInfo(filePath).absolutePath());
        // The store may hold API keys when no keyring answers: a new file is readable by its owner
        // only (SQLite gives its -wal and -shm files the same mode).
        if (!QFileInfo::exists(filePath)) {
            QFile file(filePath);
            if (file.open(QIODevice::WriteOnly))
                file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        switch (openWritable(path)) {
        case OpenResult::Opened:
            return;
        case OpenResult::Unreadable:
            Log::error(QStringLiteral("Preference store %1 is not usable; settings are kept in memory only")
                           .arg(filePath));
            return;
        case OpenResult::CannotWrite:
            break;
        }
    }
    // Read-only: the file is read once, whole.
    m_later = {};
    m_pending = false;
    if (loadReadOnly(path)) {
        m_readOnly = true;
        Log::warning(
            QStringLiteral(
                "Preference store %1 cannot be written: its %2 values are shown, changes are not kept")
                .arg(filePath)
                .arg(m_values.size()));
    }
}

PreferenceStore::~PreferenceStore() = default;

PreferenceStore::OpenResult PreferenceStore::openWritable(const QByteArray &path) {
    const auto give_up = [this](int rc, const QString &why) {
        Log::warning(QStringLiteral("Preference store %1: %2").arg(m_path, why));
        for (SqliteStatement *statement : {&m_upsert, &m_update, &m_delete})
            *statement = SqliteStatement();
        m_db.close();
        m_values.clear();
        m_pending = false;
        return meansCannotWrite(rc) ? OpenResult::CannotWrite : OpenResult::Unreadable;
    };
    // One thread uses the connection: no mutex around each call (the load makes several a key).
    int rc = m_db.open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    if (rc != SQLITE_OK)
        return give_up(rc, m_db.errorText());
    sqlite3_extended_result_codes(m_db.handle(), 0);
    // A file the process may not write is opened read-only without an error: ask.
    if (sqlite3_db_readonly(m_db.handle(), "main") == 1)
        return give_up(SQLITE_READONLY, QStringLiteral("the file is read-only"));
    m_db.setBusyTimeout(2000);
    // WAL with synchronous=NORMAL: a commit survives the app being killed at any moment; save()
    // checkpoints and syncs for power loss.
    for (const char *sql :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"}) {
        rc = m_db.tryExec(sql);
        if (rc != SQLITE_OK)
            return give_up(rc, m_db.errorText());
    }
    QString error;
    if (!load(m_db.handle(), &error))
        return give_up(m_db.errorCode(), error);
    m_upsert = SqliteStatement(
        m_db, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2");
    m_update = SqliteStatement(m_db, "UPDATE prefs SET value = ?2 WHERE key = ?1");
    m_delete = SqliteStatement(m_db, "DELETE FROM prefs WHERE key = ?1");
    if (!m_upsert.isValid() || !m_update.isValid() || !m_delete.isValid())
        return give_up(SQLITE_ERROR, m_db.errorText());
    return OpenResult::Opened;
}

bool PreferenceStore::loadReadOnly(const QByteArray &path) {
    const QFileInfo file(m_path);
    if (!file.exists())
        return true; // nothing stored yet, and nowhere to store it
    // A WAL database needs its shared-memory file beside it; where that cannot be made the file is
    // read as it stands (immutable), which still holds everything the last clean exit wrote.
    const QByteArray immutable = QUrl::fromLocalFile(file.absoluteFilePath()).toEncoded() + "?immutable=1";
    const std::pair<const char *, int> attempts[] = {
        {path.constData(), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX},
        {immutable.constData(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX}};
    QString error;
    for (const auto &[name, flags] : attempts) {
        SqliteDatabase db(QStringLiteral("Preference store"));
        const bool loaded = db.open(name, flags) == SQLITE_OK && load(db.handle(), &error);
        if (!loaded && error.isEmpty())
            error = db.errorText();
        if (loaded)
            return true;
        m_values.clear();
    }
    Log::error(QStringLiteral("Preference store %1 cannot be read: %2; settings are kept in memory only")
                   .arg(m_path, error));
    return false;
}

bool PreferenceStore::load(sqlite3 *db, QString *error) {
    sqlite3_stmt *stmt = nullptr;
    // A store that was never written to has no table yet: nothing to load.
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                           -1, &stmt, nullptr) != SQLITE_OK ||
        sqlite3_step(stmt) != SQLITE_ROW) {
        *error = errorText(db);
        sqlite3_finalize(stmt);
        return false;
    }
    const bool hasTable = sqlite3_column_int(stmt, 0) > 0;
    sqlite3_finalize(stmt);
    if (!hasTable)
        return true;

    // Sizing the copy once keeps the load linear in the number of keys (no regrowth on the way). The
    // highest rowid bounds the count and costs one b-tree descent, where count(*) reads every page;
    // the file's size bounds its text.
    qint64 rows = 1; // at least one row, unless the table says otherwise
    if (sqlite3_prepare_v2(db, "SELECT max(rowid) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        rows = sqlite3_column_int64(stmt, 0); // 0 for an empty table
        // Rowids left by deleted keys can lie far above the count: a row takes at least a few bytes.
        const qint64 bytes = QFileInfo(m_path).size() + QFileInfo(m_path + QStringLiteral("-wal")).size();
        m_values.reserve(qsizetype(std::min<qint64>(rows, bytes / 8 + 16)), qsizetype(bytes));
    }
    sqlite3_finalize(stmt);

    // The file is read once from start to end: mapping it spares a copy of every page.
    sqlite3_exec(db, "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
    // The keys outside m_later, each range through the key's index (all keys when m_later is empty).
    for (const PreferenceKeyPrefixes::Range &range : m_later.uncovered()) {
        const char *sql = range.from && range.to ? "SELECT key, value FROM prefs WHERE key >= ?1 AND key < ?2"
                          : range.from           ? "SELECT key, value FROM prefs WHERE key >= ?1"
                          : range.to             ? "SELECT key, value FROM prefs WHERE key < ?1"
                                                 : "SELECT key, value FROM prefs";
        std::vector<QByteArray> bounds;
        for (const std::optional<QByteArray> &bound : {range.from, range.to})
            if (bound)
                bounds.push_back(*bound);
        if (!scan(db, sql, bounds, false, error))
            return false;
    }
    m_values.finishLoading();
    m_pending = !m_later.isEmpty() && rows > 0;
    return true;
}

bool PreferenceStore::scan(sqlite3 *db, const char *sql, const std::vector<QByteArray> &texts, bool onlyLater,
                           QString *error) const {
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        *error = errorText(db);
        return false;
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        sqlite3_bind_text(stmt, int(i + 1), texts[i].constData(), int(texts[i].size()), SQLITE_STATIC);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Text first, then its size, as SQLite asks; both are UTF-8 in this file.
        const auto *key = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        const int keySize = sqlite3_column_bytes(stmt, 0);
        if (onlyLater && !m_later.covers(key ? key : "", keySize))
            continue; // loaded at open
        const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1));
        const int valueSize = sqlite3_column_bytes(stmt, 1);
        m_values.appendLoaded(key ? key : "", keySize, value ? value : "", valueSize);
    }
    if (rc != SQLITE_DONE)
        *error = errorText(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

quint64 PreferenceStore::nextVersion() {
    static std::atomic<quint64> last{0};
    return ++last;
}

void PreferenceStore::loadPending() const {
    if (!m_pending)
        return;
    m_pending = false;
    m_version = nextVersion();
    // One pass over the table in its own order, which reads the file front to back; the keys
    // loaded at open are passed over.
    QString error;
    const bool ok = scan(m_db.handle(), "SELECT key, value FROM prefs", {}, true, &error);
    m_values.finishLoading();
    if (!ok) {
        m_readOnly = true;
        Log::error(QStringLiteral("Preference store %1 cannot be read to its end: %2; changes are not kept")
                       .arg(m_path, error));
    }
}

bool PreferenceStore::refuseWrite(const QString &what) const {
    Log::warning(QStringLiteral("Preference store %1 cannot be written: %2 not saved").arg(m_path, what));
    return false;
}

QString PreferenceStore::getString(const QString &key, const QString &fallback) const {
    loadPendingFor(key);
    const std::optional<QStringView> value = m_values.find(key);
    return value ? value->toString() : fallback;
}

bool PreferenceStore::stepWrite(const QString &key, const std::optional<QString> &value) {
    const QByteArray k = key.toUtf8();
    const QByteArray v = value ? value->toUtf8() : QByteArray();
    // Bound in place: k and v outlive the step, and run() clears them again.
    const auto run = [&](SqliteStatement &statement) {
        statement.bindInPlace(1, k);
        if (value)
            statement.bindInPlace(2, v);
        return statement.run();
    };
    bool ok;
    if (!value) {
        ok = run(m_delete);
    } else if (m_values.contains(key)) {
        // A key already stored is changed in place, which costs less than an upsert; should memory
        // and file ever disagree, the upsert still stores it.
        ok = run(m_update) && (m_db.changes() > 0 || run(m_upsert));
    } else {
        ok = run(m_upsert);
    }
    if (!ok)
        Log::error(
            QStringLiteral("Preference store: %1 %2 failed: %3")
                .arg(value ? QStringLiteral("writing") : QStringLiteral("deleting"), key, m_db.errorText()));
    return ok;
}

bool PreferenceStore::setString(const QString &key, const QString &value) {
    loadPending();
    if (m_readOnly)
        return refuseWrite(key);
    if (m_db.isOpen() && !stepWrite(key, value))
        return false;
    m_values.insert(key, value);
    m_version = nextVersion();
    return true;
}

bool PreferenceStore::deleteKey(const QString &key) {
    loadPending();
    if (m_readOnly)
        return refuseWrite(key);
    if (m_db.isOpen() && !stepWrite(key, std::nullopt))
        return false;
    m_values.remove(key);
    m_version = nextVersion();
    return true;
}

bool PreferenceStore::deleteAll() {
    loadPending();
    if (m_readOnly)
        return refuseWrite(QStringLiteral("erasing everything"));
    if (m_db.isOpen() && !m_db.exec("DELETE FROM prefs"))
        return false;
    m_values.clear();
    m_version = nextVersion();
    return true;
}

bool PreferenceStore::commit(const Batch &batch) {
    if (batch.isEmpty())
        return true;
    loadPending();
    if (m_readOnly)
        return refuseWrite(
            QStringLiteral("%1 keys from %2").arg(batch.size()).arg(batch.m_ops.front().first));
    if (m_db.isOpen()) {
        SqliteTransaction transaction(m_db);
        if (!transaction.isActive())
            return false;
        // A failed step returns with the transaction, which rolls back what went before it.
        for (const auto &[key, value] : batch.m_ops)
            if (!stepWrite(key, value))
                return false;
        if (!transaction.commit())
            return false;
    }
    for (const auto &[key, value] : batch.m_ops) {
        if (value)
            m_values.insert(key, *value);
        else
            m_values.remove(key);
    }
    m_version = nextVersion();
    return true;
}

void PreferenceStore::save() {
    if (m_db.isOpen())
        m_db.exec("PRAGMA wal_checkpoint(FULL)");
}

void PreferenceStore::failWritesForTesting(bool fail) {
    if (m_db.isOpen())
        m_db.exec(fail ? "PRAGMA query_only = 1" : "PRAGMA query_only = 0");
}

} // namespace platform
