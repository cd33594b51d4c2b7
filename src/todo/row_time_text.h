#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>

namespace todo {

// The time text of a to-do row: " Memo" for a memo; otherwise "  MM/dd\n  HH:mm" in the current
// year and "yy/MM/dd\n  HH:mm" in any other, with the culture's date and time separators. Plain
// formatting (QtCore only), so the row's delegate formats nothing when it shows the same to-do.
class RowTimeText {
public:
    // The text of a to-do at Dt; currentYear is the year of now.
    static QString Format(const QDateTime &Dt, bool memo, int currentYear);

    // The culture's date and time separators ("/" and ":" in English).
    static QChar dateSeparator();
    static QChar timeSeparator();
};

} // namespace todo
