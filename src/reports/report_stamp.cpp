/*
 * Builds the one-line text that stamps a report from a photo's time and position. The text is
 * gathered as separate parts and joined at the end, so a missing time or an undefined UTM zone
 * leaves no stray separator.
 */
#include "reports/report_stamp.h"

#include <cmath>

#include "location/lat_lng_utm_converter.h"

namespace reports {

QString ReportStamp::degrees(double value, bool latitude) {
    // The sign moves into the letter, so -13.405 as a longitude gives "13.405000° W"; zero counts
    // as N or E.
    const QChar hemisphere = latitude ? (value < 0 ? QLatin1Char('S') : QLatin1Char('N'))
                                      : (value < 0 ? QLatin1Char('W') : QLatin1Char('E'));
    return QStringLiteral("%1° %2").arg(std::abs(value), 0, 'f', 6).arg(hemisphere);
}

QString ReportStamp::utm(double latitude, double longitude) {
    // The limits themselves still convert: exactly 84 or -80 passes this test.
    if (latitude > 84 || latitude < -80)
        return {};
    const auto r = Tuskel::LatLngUTMConverter().convertLatLngToUtm(latitude, longitude);
    return QStringLiteral("UTM %1 %2 %3")
        .arg(r.Zona())
        .arg(std::llround(r.Easting))
        .arg(std::llround(r.Northing));
}

QString ReportStamp::text(const platform::PhotoStamp &stamp) {
    QStringList parts;
    if (stamp.time.isValid()) {
        // The sign is written separately and the digits come from the absolute value: -210 minutes
        // gives "-03:30", and -30 keeps its minus although its hour part is 0.
        const int offset = stamp.time.offsetFromUtc() / 60; // minutes east of UTC
        parts << stamp.time.toString(QStringLiteral("yyyy-MM-dd HH:mm ")) +
                     QStringLiteral("%1%2:%3")
                         .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                         .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                         .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    }
    if (const auto &p = stamp.place) {
        parts << degrees(p->latitude, true) + QLatin1Char(' ') + degrees(p->longitude, false);
        if (const QString u = utm(p->latitude, p->longitude); !u.isEmpty())
            parts << u;
        if (p->accuracy && *p->accuracy > 0)
            parts << QStringLiteral("±%1 m").arg(std::llround(*p->accuracy));
    } else {
        parts << QStringLiteral("no position fix");
    }
    return parts.join(QStringLiteral(" · "));
}

} // namespace reports
