/*
 * Builds the two-line time text of a to-do row by appending two-digit numbers to one string,
 * joined by separators that are read from the default locale's short formats once and then kept
 * for the process.
 */
#include "todo/row_time_text.h"

#include <QLocale>

namespace todo {

namespace {

// The first character of a format that is neither a letter nor a space: the culture's separator.
QChar separatorIn(const QString &format, QChar fallback) {
    // Quotes are skipped because they enclose literal text in a Qt format; "dd.MM.yy" gives '.'.
    for (const QChar c : format)
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\''))
            return c;
    return fallback;
}

void appendTwoDigits(QString &out, int value) {
    out += QChar(u'0' + (value / 10) % 10);
    out += QChar(u'0' + value % 10);
}

} // namespace

QChar RowTimeText::dateSeparator() {
    static const QChar sep = separatorIn(QLocale().dateFormat(QLocale::ShortFormat), QLatin1Char('/'));
    return sep;
}

QChar RowTimeText::timeSeparator() {
    static const QChar sep = separatorIn(QLocale().timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
    return sep;
}

QString RowTimeText::Format(const QDateTime &Dt, bool memo, int currentYear) {
    if (memo)
        return QStringLiteral(" Memo");
    QString text;
    const QDate d = Dt.date();
    const QTime tm = Dt.time();
    const QChar ds = dateSeparator();
    // Room for the longer form: 8 characters of date, a line break, 2 spaces and 5 of time.
    text.reserve(16);
    if (d.year() == currentYear) {
        text += QStringLiteral("  ");
    } else {
        // Stays within 0 to 99 even for a negative year: 2031 gives 31, -5 gives 95.
        appendTwoDigits(text, ((d.year() % 100) + 100) % 100);
        text += ds;
    }
    appendTwoDigits(text, d.month());
    text += ds;
    appendTwoDigits(text, d.day());
    text += QStringLiteral("\n  ");
    appendTwoDigits(text, tm.hour());
    text += timeSeparator();
    appendTwoDigits(text, tm.minute());
    return text;
}

} // namespace todo
