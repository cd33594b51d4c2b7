#include "workitems/name_lists.h"

namespace workitems {

const QStringList &defaultWorkTypes() {
    static const QStringList names{QStringLiteral("OpenTrench"), QStringLiteral("Tunnel"),
                                   QStringLiteral("WorkShop"), QStringLiteral("Office")};
    return names;
}

const QStringList &defaultTags() {
    static const QStringList names{QStringLiteral("Engineer"), QStringLiteral("Forman"),
                                   QStringLiteral("Labours"),  QStringLiteral("Surveyor"),
                                   QStringLiteral("Electric"), QStringLiteral("Mechanical")};
    return names;
}

bool addUnique(QStringList &list, const QString &name) {
    if (list.contains(name, Qt::CaseSensitive))
        return false;
    list.append(name);
    return true;
}

void addPlain(QStringList &list, const QStringList &names) {
    list.append(names);
}

void resetNames(QStringList &list, const QStringList &defaults) {
    list.clear();
    addUnique(list, QString());
    addPlain(list, defaults);
}

QString singleLine(const QString &name) {
    auto isBreak = [](QChar c) {
        return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
    };
    bool any = false;
    for (QChar c : name)
        if (isBreak(c)) {
            any = true;
            break;
        }
    if (!any)
        return name;
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (!isBreak(c)) {
            out.append(c);
            continue;
        }
        if (c == u'\r' && i + 1 < name.size() && name[i + 1] == u'\n')
            ++i;
        out.append(u' ');
    }
    return out;
}

} // namespace workitems
