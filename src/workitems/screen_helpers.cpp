// Position and widget helpers shared by the two work list screens and their rows.
#include "workitems/screen_helpers.h"

#include <algorithm>

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>

#include "platform/platform.h"
#include "shell/item_text.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

namespace workitems {

// Gives null when no scene is active and near is null or in no window, so callers check the
// result.
QQuickItem *worldRoot(const QQuickItem *near) {
    if (QQuickItem *root = toolkit::SceneManager::activeSceneRoot())
        return root;
    return near && near->window() ? near->window()->contentItem() : nullptr;
}

QPointF toWorld(const QQuickItem *near, QPointF windowPos) {
    QQuickItem *root = worldRoot(near);
    return root ? root->mapFromScene(windowPos) : windowPos;
}

QPointF worldPosition(const QQuickItem *item) {
    if (!item)
        return {};
    QQuickItem *root = worldRoot(item);
    if (!item->parentItem() || !root)
        return item->position();
    // An item's position is relative to its parent, so the parent does the mapping, not the item.
    return item->parentItem()->mapToItem(root, item->position());
}

void setWorldPosition(QQuickItem *item, QPointF world) {
    if (!item)
        return;
    QQuickItem *root = worldRoot(item);
    if (!item->parentItem() || !root) {
        item->setPosition(world);
        return;
    }
    // The inverse of worldPosition: world goes back into the parent's coordinates, which
    // setPosition expects.
    item->setPosition(item->parentItem()->mapFromItem(root, world));
}

QString listFilePath(const QString &fileName) {
#ifdef Q_OS_WIN
    // A relative path, so it depends on the process's working directory.
    return QStringLiteral("Assets/Saves/") + fileName;
#else
    auto *p = platform::Platform::instance();
    const QString folder = p ? p->folders().persistentDataPath : QDir::currentPath();
    return folder + QLatin1Char('/') + fileName;
#endif
}

void syncPicker(QQuickItem *picker, const QStringList &options) {
    if (!picker)
        return;
    // Read before the model is replaced, because a ComboBox may reset its index when it gets a new
    // one.
    const int selected = picker->property("currentIndex").toInt();
    picker->setProperty("model", QVariant::fromValue(options));
    // With three options, index 5 becomes 2 and -1 becomes 0. An empty list is handled apart,
    // since std::clamp is undefined for an upper bound below the lower one.
    picker->setProperty("currentIndex",
                        options.isEmpty() ? -1 : std::clamp(selected, 0, int(options.size()) - 1));
}

QString pickerText(const QQuickItem *picker) {
    return picker ? picker->property("currentText").toString() : QString();
}

QQuickItem *findOnScreen(const QQuickItem *near, const QString &name) {
    QQuickItem *top = const_cast<QQuickItem *>(near);
    // Climbs to the active scene's root, or to the topmost ancestor when near lies outside that
    // scene.
    while (top && top->parentItem() && top != toolkit::SceneManager::activeSceneRoot())
        top = top->parentItem();
    if (QQuickItem *hit = toolkit::Objects::findBelow(top, name, false))
        return hit;
    return toolkit::Objects::find(name);
}

} // namespace workitems
