// The last fix's quality for the start menu's tile.
#include "location/fix_quality_watch.h"

#include <QHash>

#include "location/fix_quality.h"
#include "platform/location/location_service.h"
#include "platform/platform.h"
#include "toolkit/log.h"

namespace location {

namespace {

// Reads the stored text on every call, so a changed setting takes effect at the next Refresh().
double threshold(const char *key, double fallback) {
    auto *p = platform::Platform::instance();
    if (!p)
        return fallback;
    QString error;
    const QString stored = p->prefs().getString(QString::fromLatin1(key));
    const double v = FixQuality::threshold(stored, fallback, &error);
    // Said once per stored value, not at every fix.
    static QHash<QString, QString> warned;
    // Only the last rejected text is kept per key, shared by all instances: "abc" warns once, a
    // change to "xyz" warns again. An empty text sets no error and stays silent.
    if (!error.isEmpty() && warned.value(QString::fromLatin1(key)) != stored) {
        warned.insert(QString::fromLatin1(key), stored);
        toolkit::Log::warning(QString::fromLatin1(key) + QStringLiteral(": ") + error + QStringLiteral("; ") +
                              QString::number(fallback) + QStringLiteral(" m is used"));
    }
    return v;
}

} // namespace

double FixQualityWatch::goodThreshold() {
    return threshold(FixQuality::kGoodKey, FixQuality::kDefaultGood);
}

double FixQualityWatch::fairThreshold() {
    return threshold(FixQuality::kFairKey, FixQuality::kDefaultFair);
}

// Reads once at construction, so the properties are filled before a timer first fires.
FixQualityWatch::FixQualityWatch(QObject *parent) : QObject(parent) {
    Refresh();
}

void FixQualityWatch::Refresh() {
    platform::LocationService &service = platform::Locations::service();
    const qint64 age = service.msSinceUpdate();
    const double accuracy = service.lastData().horizontalAccuracy;
    // A negative age means that no fix has come; the accuracy is then ignored and the text stays
    // empty.
    const bool hasFix = age >= 0;
    const FixQuality::Class q =
        hasFix ? FixQuality::classify(accuracy, goodThreshold(), fairThreshold()) : FixQuality::Unknown;
    const bool recent = hasFix && age <= kRecentMs;
    const QString text = hasFix ? FixQuality::describe(q, accuracy) : QString();
    // `recent` can change through age alone, without a new fix. The text has one decimal, so a
    // move from 3.21 to 3.24 m emits nothing.
    if (q == m_quality && hasFix == m_hasFix && recent == m_recent && text == m_text)
        return;
    // All four are stored before the signal, so a handler never reads a mix of old and new values.
    m_quality = q;
    m_hasFix = hasFix;
    m_recent = recent;
    m_text = text;
    emit changed();
}

} // namespace location
