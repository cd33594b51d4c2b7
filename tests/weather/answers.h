#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Recorded service answers, in each service's documented shape (tests/weather/answers).
inline QByteArray recordedAnswer(const char *file) {
    QFile f(QStringLiteral(WEATHER_ANSWERS_DIR "/") + QLatin1String(file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().trimmed();
}
