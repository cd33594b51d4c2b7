#pragma once

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <QString>

namespace todo_test {

// Makes the preference store's commits fail while it lives, as a full disk does: a second
// connection to the store's file adds triggers that abort every write (or only those of one key),
// and drops them again at the end. The store itself is not touched, so what it holds in memory is
// what it loaded.
class RefusedWrites {
public:
    // key "" refuses every insert, update and delete; otherwise only those of that key.
    explicit RefusedWrites(const QString &prefsFile, const QString &key = {}) {
        if (sqlite3_open_v2(prefsFile.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << prefsFile.toStdString();
            return;
        }
        sqlite3_busy_timeout(m_db, 2000);
        const QString onNew = key.isEmpty() ? QString() : QStringLiteral(" WHEN NEW.key = '%1'").arg(key);
        const QString onOld = key.isEmpty() ? QString() : QStringLiteral(" WHEN OLD.key = '%1'").arg(key);
        const QString body = QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
        exec(QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON prefs") + onNew + body);
        exec(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON prefs") + onOld + body);
        exec(QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON prefs") + onOld + body);
    }
    ~RefusedWrites() {
        if (!m_db)
            return;
        exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse_insert; DROP TRIGGER IF EXISTS refuse_update; "
                            "DROP TRIGGER IF EXISTS refuse_delete;"));
        sqlite3_close(m_db);
    }
    RefusedWrites(const RefusedWrites &) = delete;
    RefusedWrites &operator=(const RefusedWrites &) = delete;

private:
    void exec(const QString &sql) {
        char *error = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql.toStdString() << ": " << (error ? error : "?");
            sqlite3_free(error);
        }
    }
    sqlite3 *m_db = nullptr;
};

} // namespace todo_test
