/*
 * Finds items by name or path in the active scene and the persistent layer, and switches, reorders
 * and destroys them. Both public find variants go through findIn, which takes the trees from
 * roots() in order, locates the first path part with search and hands the remaining parts to
 * child(). setActive and activeSelf share a dynamic property on the item, because isVisible() also
 * reflects the ancestors.
 */
#include "toolkit/objects.h"

#include "toolkit/engine.h"
#include "toolkit/scene_manager.h"

namespace toolkit {

static const char *kActiveSelf = "_activeSelf";

QList<QQuickItem *> Objects::roots() {
    QList<QQuickItem *> result;
    if (auto *root = SceneManager::activeSceneRoot())
        result.push_back(root);
    if (auto *engine = Engine::instance(); engine && engine->persistentLayer())
        result.append(engine->persistentLayer()->childItems());
    return result;
}

static QQuickItem *search(QQuickItem *item, const QString &name, bool includeInactive) {
    // isVisible() is the effective visibility, so nothing below a hidden item can be visible and
    // the whole subtree is skipped.
    if (!includeInactive && !item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *c : item->childItems())
        if (auto *hit = search(c, name, includeInactive))
            return hit;
    return nullptr;
}

QQuickItem *Objects::findBelow(QQuickItem *root, const QString &name, bool includeInactive) {
    if (!root)
        return nullptr;
    for (QQuickItem *c : root->childItems())
        if (auto *hit = search(c, name, includeInactive))
            return hit;
    return nullptr;
}

QQuickItem *Objects::child(QQuickItem *parent, const QString &nameOrPath) {
    if (!parent)
        return nullptr;
    QQuickItem *at = parent;
    for (const QString &part : nameOrPath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QQuickItem *next = nullptr;
        for (QQuickItem *c : at->childItems())
            if (c->objectName() == part) {
                next = c;
                break;
            }
        if (!next)
            return nullptr;
        at = next;
    }
    // A path without parts, such as "/", leaves at on parent and gives null, not parent itself.
    return at == parent ? nullptr : at;
}

static QQuickItem *findIn(const QString &nameOrPath, bool includeInactive) {
    const QStringList parts = nameOrPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return nullptr;
    for (QQuickItem *root : Objects::roots()) {
        QQuickItem *head = search(root, parts.first(), includeInactive);
        if (!head)
            continue;
        if (parts.size() == 1)
            return head;
        QQuickItem *hit = Objects::child(head, parts.mid(1).join(QLatin1Char('/')));
        // child() ignores visibility, so the target is checked here; its effective visibility
        // covers the items along the path too.
        if (hit && (includeInactive || hit->isVisible()))
            return hit;
    }
    return nullptr;
}

QQuickItem *Objects::find(const QString &nameOrPath) {
    return findIn(nameOrPath, false);
}

QQuickItem *Objects::findIncludingInactive(const QString &name) {
    return findIn(name, true);
}

void Objects::setActive(QQuickItem *item, bool active) {
    if (!item)
        return;
    // Stored before setVisible(), whose change handlers can run at once and read activeSelf().
    item->setProperty(kActiveSelf, active);
    item->setVisible(active);
}

bool Objects::activeSelf(const QQuickItem *item) {
    if (!item)
        return false;
    const QVariant own = item->property(kActiveSelf);
    // Without a stored flag, only an item hidden under a visible parent counts as switched off;
    // under a hidden parent Qt cannot tell, and the answer is true.
    if (own.isValid())
        return own.toBool();
    // Never switched by the toolkit: the declared visibility, as far as Qt tells it.
    return item->isVisible() || !item->parentItem() || !item->parentItem()->isVisible();
}

void Objects::setSiblingIndex(QQuickItem *item, int index) {
    if (!item || !item->parentItem())
        return;
    const auto siblings = item->parentItem()->childItems();
    index = std::clamp(index, 0, int(siblings.size()) - 1);
    const int current = int(siblings.indexOf(item));
    if (current == index)
        return;
    QQuickItem *at = siblings[index];
    // Taking item out shifts its neighbours: in A B C D, moving A to 2 stacks it after C (B C A
    // D), moving D to 1 stacks it before B (A D B C).
    if (index < current)
        item->stackBefore(at);
    else
        item->stackAfter(at);
}

void Objects::destroy(QQuickItem *item) {
    if (auto *engine = Engine::instance())
        engine->destroyLater(item);
}

} // namespace toolkit
