/*
 * Builds the dated gallery name and share text by putting a fixed prefix directly before one
 * shared date format, with month names from the given locale.
 */
#include "reports/report_names.h"

namespace reports {

QString ReportNames::dateText(const QDate &date, const QLocale &locale) {
    return locale.toString(date, QString::fromLatin1(kDateFormat));
}

QString ReportNames::galleryName(const QDate &date, const QLocale &locale) {
    return QString::fromLatin1(kFilePrefix) + dateText(date, locale);
}

QString ReportNames::shareText(const QDate &date, const QLocale &locale) {
    return QString::fromLatin1(kShareTextPrefix) + dateText(date, locale);
}

} // namespace reports
