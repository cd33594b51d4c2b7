// The location settings edited on the Sources page.
#include "location/location_settings.h"

#include <cmath>

#include "location/fix_quality.h"
#include "platform/location/location_service.h"
#include "platform/platform.h"
#include "toolkit/log.h"

using platform::Locations;

namespace location {

namespace {

// Without a platform instance each setting reads as empty, the same as one that was never stored.
QString stored(const char *key) {
    auto *p = platform::Platform::instance();
    return p ? p->prefs().getString(QString::fromLatin1(key)) : QString();
}

} // namespace

QString LocationSettings::source() const {
    return stored(Locations::kSourceKey);
}
QString LocationSettings::antennaHeight() const {
    return stored(Locations::kAntennaHeightKey);
}
QString LocationSettings::goodAccuracy() const {
    return stored(FixQuality::kGoodKey);
}
QString LocationSettings::fairAccuracy() const {
    return stored(FixQuality::kFairKey);
}

// Returns false so that a setter can refuse a text in one statement; the stored value stays as it
// was.
bool LocationSettings::fail(const QString &why) {
    m_error = why;
    emit changed();
    return false;
}

// The shared last step of the setters, which pass text already trimmed and checked.
bool LocationSettings::store(const char *key, const QString &text) {
    auto *p = platform::Platform::instance();
    if (!p)
        return fail(QStringLiteral("Not saved"));
    const QString k = QString::fromLatin1(key);
    // An unchanged text is not written again, but it still clears the error left by an earlier
    // refused edit.
    if (text == p->prefs().getString(k)) {
        m_error.clear();
        emit changed();
        return true;
    }
    // An empty text deletes the key rather than storing a blank value.
    const bool ok = text.isEmpty() ? p->prefs().deleteKey(k) : p->prefs().setString(k, text);
    if (!ok)
        return fail(QStringLiteral("Not saved"));
    m_error.clear();
    emit changed();
    return true;
}

bool LocationSettings::setSource(const QString &text) {
    const QString t = text.trimmed();
    QString plugin, nmea;
    // Only a non-empty text has to parse; `plugin` and `nmea` are filled just to satisfy the call,
    // and the text itself is stored.
    if (!t.isEmpty() && !platform::QtLocationService::parseSource(t, &plugin, &nmea))
        return fail(QStringLiteral("\"%1\" names no location source: use system, demo, nmea-tcp:HOST:PORT, "
                                   "nmea-udp:PORT or nmea-serial:PATH")
                        .arg(t));
    return store(Locations::kSourceKey, t);
}

bool LocationSettings::setAntennaHeight(const QString &text) {
    const QString t = text.trimmed();
    bool ok = true;
    const double v = t.isEmpty() ? 0 : t.toDouble(&ok);
    // The range is tested in the positive and then negated, so that NaN, for which both
    // comparisons are false, is refused as well.
    if (!ok || !(v >= -1000 && v <= 1000))
        return fail(QStringLiteral("The antenna height is metres above the ground, −1000 to 1000"));
    return store(Locations::kAntennaHeightKey, t);
}

bool LocationSettings::setThreshold(const char *key, const QString &text) {
    const QString t = text.trimmed();
    QString why;
    const double v = FixQuality::threshold(t, 1, &why);
    if (!why.isEmpty())
        return fail(QStringLiteral("A threshold is a distance in metres above 0"));
    const bool good = QLatin1String(key) == QLatin1String(FixQuality::kGoodKey);
    // The opposite threshold as stored now, with its own default as the fallback, since the two
    // are edited one at a time.
    const double other = FixQuality::threshold(stored(good ? FixQuality::kFairKey : FixQuality::kGoodKey),
                                               good ? FixQuality::kDefaultFair : FixQuality::kDefaultGood);
    // Emptying a field brings back its default, so the default is what must fit beside the other
    // threshold.
    const double mine = t.isEmpty() ? (good ? FixQuality::kDefaultGood : FixQuality::kDefaultFair) : v;
    // With a fair threshold of 20, a good one of 25 is refused and 20 is accepted, as equal values
    // are allowed.
    if (good ? mine > other : mine < other)
        return fail(QStringLiteral("The good threshold must not lie above the fair one"));
    return store(key, t);
}

bool LocationSettings::setGoodAccuracy(const QString &text) {
    return setThreshold(FixQuality::kGoodKey, text);
}
bool LocationSettings::setFairAccuracy(const QString &text) {
    return setThreshold(FixQuality::kFairKey, text);
}

} // namespace location
