/*
 * Swaps the TZ environment variable and puts it back on destruction, so nested scopes must end in
 * reverse order.
 */
#pragma once

#include <ctime>

#include <QByteArray>
#include <QtGlobal>

// The process's local time zone, for one scope.
class LocalZone {
public:
    explicit LocalZone(const char *zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone() {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    // Tells an unset TZ from an empty one, as m_old is empty for both.
    bool m_had;
    QByteArray m_old;
};
