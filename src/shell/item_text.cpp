#include "shell/item_text.h"

#include <QQuickItem>

#include "toolkit/objects.h"

namespace shell {

QString ItemText::get(const QObject *item) {
    return item ? item->property("text").toString() : QString();
}

bool ItemText::set(QObject *item, const QString &text) {
    // An item without the property would get a dynamic one: leave it alone.
    if (!item || item->metaObject()->indexOfProperty("text") < 0 || item->property("text").toString() == text)
        return false;
    return item->setProperty("text", text);
}

QString ItemText::below(QQuickItem *root, const QString &name) {
    return get(toolkit::Objects::findBelow(root, name));
}

bool ItemText::setBelow(QQuickItem *root, const QString &name, const QString &text) {
    return set(toolkit::Objects::findBelow(root, name), text);
}

} // namespace shell
