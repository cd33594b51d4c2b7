#pragma once

#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QString>

namespace toolkit {

// Screen objects are the items of the loaded scene and of the kept layer; an object's name is its
// objectName. An object is active when it and all its ancestors are visible; the toolkit also keeps
// the object's own flag (activeSelf), as Qt exposes only the effective visibility.
class Objects {
public:
    // The first active object with that name anywhere in the loaded scenes, depth first; a path
    // "A/B/C" names an active object A and then direct children by name. Null when none.
    static QQuickItem *find(const QString &nameOrPath);
    // Like find, inactive objects included.
    static QQuickItem *findIncludingInactive(const QString &name);
    // Depth-first below root (root itself excluded).
    static QQuickItem *findBelow(QQuickItem *root, const QString &name, bool includeInactive = true);
    // The direct child with that name, or a path of direct children ("A/B").
    static QQuickItem *child(QQuickItem *parent, const QString &nameOrPath);
    static QList<QQuickItem *> roots();

    static void setActive(QQuickItem *item, bool active);
    static bool activeSelf(const QQuickItem *item);
    static bool activeInHierarchy(const QQuickItem *item) { return item && item->isVisible(); }

    // Moves item to position index among its siblings (0 is first, drawn first).
    static void setSiblingIndex(QQuickItem *item, int index);

    // Destroyed at the end of the frame, after its behaviours' OnDestroy.
    static void destroy(QQuickItem *item);
};

// The component T of an object: the object itself when it is a T, else its first child object
// that is a T (behaviours are child objects of their item).
template <class T> T *getComponent(QObject *object) {
    if (!object)
        return nullptr;
    if (auto *self = qobject_cast<T *>(object))
        return self;
    for (QObject *child : object->children())
        if (auto *c = qobject_cast<T *>(child); c && !qobject_cast<QQuickItem *>(child))
            return c;
    return nullptr;
}

template <class T> T *findComponent(const QString &nameOrPath) {
    return getComponent<T>(Objects::find(nameOrPath));
}

} // namespace toolkit
