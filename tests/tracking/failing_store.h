#pragma once

#include <string>

#include <sqlite3.h>

#include <QString>

namespace tracking_test {

// A second connection to a data folder's preference database that makes the writes of chosen keys
// fail as a full disk does: the statement is refused, the store's transaction is rolled back and
// nothing of it reaches the file.
class FailingStore {
public:
    // dataRoot: the folder under which platform::Folders::under keeps "data/prefs.sqlite".
    explicit FailingStore(const QString &dataRoot) {
        const QByteArray path = (dataRoot + QStringLiteral("/data/prefs.sqlite")).toUtf8();
        if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~FailingStore() {
        if (m_db) {
            clear();
            sqlite3_close(m_db);
        }
    }
    FailingStore(const FailingStore &) = delete;
    FailingStore &operator=(const FailingStore &) = delete;

    bool isOpen() const { return m_db != nullptr; }

    // Every later write of key fails ("*": every key). Another body instead of the refusal, such as
    // "SELECT kill_now()", runs that in the writing connection.
    bool fail(const std::string &key,
              const std::string &body = "SELECT RAISE(ABORT, 'database or disk is full')") {
        const std::string when = key == "*" ? "" : " WHEN NEW.key = '" + key + "'";
        const std::string name = "fail_" + std::to_string(++m_triggers);
        return exec("CREATE TRIGGER " + name + "_i BEFORE INSERT ON prefs" + when + " BEGIN " + body +
                    "; END") &&
               exec("CREATE TRIGGER " + name + "_u BEFORE UPDATE ON prefs" + when + " BEGIN " + body +
                    "; END");
    }
    // Writes succeed again.
    void clear() {
        for (int i = 1; i <= m_triggers; ++i) {
            exec("DROP TRIGGER IF EXISTS fail_" + std::to_string(i) + "_i");
            exec("DROP TRIGGER IF EXISTS fail_" + std::to_string(i) + "_u");
        }
        m_triggers = 0;
    }

private:
    bool exec(const std::string &sql) {
        return m_db && sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3 *m_db = nullptr;
    int m_triggers = 0;
};

} // namespace tracking_test
