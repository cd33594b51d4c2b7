#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace reports {

// The names and texts under which a report leaves the app.
class ReportNames {
public:
    static constexpr const char *kAlbum = "My Report";
    // The gallery name is this followed by the date, so the date follows the ".png".
    static constexpr const char *kFilePrefix = "MyReport.png";
    static constexpr const char *kShareFile = "shared img.png";
    static constexpr const char *kShareSubject = "Subject goes here";
    static constexpr const char *kShareTextPrefix = "My Report!";
    // Two-digit day, the month's full name in the language of locale, four-digit year.
    static constexpr const char *kDateFormat = "dd MMMM yyyy";

    static QString dateText(const QDate &date, const QLocale &locale = QLocale());
    // "MyReport.png09 March 2024" for 9 March 2024 in English.
    static QString galleryName(const QDate &date, const QLocale &locale = QLocale());
    // What is appended to the gallery name: nothing on the phone (its gallery keeps names as given),
    // ".png" on the desktop so that viewers and file managers know the file.
    static QString galleryExtension(bool phone) { return phone ? QString() : QStringLiteral(".png"); }
    // "My Report!09 March 2024".
    static QString shareText(const QDate &date, const QLocale &locale = QLocale());
};

} // namespace reports
