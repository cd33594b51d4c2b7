#pragma once

#include <ostream>

#include <QDate>
#include <QDateTime>

#include "support/qt_printers.h"

// Readable dates in GoogleTest failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QDate &d, std::ostream *os) {
    *os << d.toString(Qt::ISODate).toStdString();
}
inline void PrintTo(const QDateTime &dt, std::ostream *os) {
    *os << dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
}
QT_END_NAMESPACE
