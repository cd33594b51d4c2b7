#pragma once

#include <QString>
#include <QStringList>

namespace workitems {

// The work types and tags a fresh list offers, after the blank entry "".
const QStringList &defaultWorkTypes(); // "OpenTrench", "Tunnel", "WorkShop", "Office"
const QStringList &defaultTags(); // "Engineer", "Forman", "Labours", "Surveyor", "Electric", "Mechanical"

// The unique add: appends name unless the list already holds an equal entry (exact, case-sensitive
// comparison). False when refused.
bool addUnique(QStringList &list, const QString &name);
// The plain add: appends every name, duplicates included.
void addPlain(QStringList &list, const QStringList &names);
// Empties the list, then the blank entry "" and the defaults in their order.
void resetNames(QStringList &list, const QStringList &defaults);

// A name as a single line, as the items file needs it: each line break (CR LF, LF, CR, and the
// Unicode line and paragraph separators) becomes one space. Everything else is kept as typed.
QString singleLine(const QString &name);

} // namespace workitems
