/*
 * Moves a scroll view's content and adopts rows into it. Positions are read and set in scene root
 * coordinates by mapping through the content's parent, so callers need not know how the view is
 * nested. ScrollTop records the content's place on its first call and returns to it on later ones.
 */
#include "shell/scroll_controller.h"

#include <QQuickWindow>

#include "toolkit/log.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

namespace shell {

// Without an active scene root the window's content item serves as the world, and null comes back
// when the item has no window either; callers then fall back to local coordinates.
static QQuickItem *worldRoot(const QQuickItem *item) {
    if (QQuickItem *root = toolkit::SceneManager::activeSceneRoot())
        return root;
    return item && item->window() ? item->window()->contentItem() : nullptr;
}

double ScrollController::worldY(const QQuickItem *of) const {
    if (!of)
        return 0;
    QQuickItem *root = worldRoot(of);
    if (!of->parentItem() || !root)
        return of->y();
    // An item's position is expressed in its parent's coordinates, so the parent does the mapping,
    // not the item itself.
    return of->parentItem()->mapToItem(root, of->position()).y();
}

void ScrollController::setWorldY(double y) {
    QQuickItem *content = item();
    if (!content)
        return;
    QQuickItem *root = worldRoot(content);
    if (!content->parentItem() || !root) {
        content->setY(y);
        return;
    }
    // The current world x is mapped back together with the new y, so only the vertical place
    // changes in the world, even under a transformed parent.
    const QPointF world = content->parentItem()->mapToItem(root, content->position());
    content->setPosition(content->parentItem()->mapFromItem(root, QPointF(world.x(), y)));
}

void ScrollController::SetContent(QQuickItem *tf) {
    if (!tf) {
        toolkit::Log::info(QStringLiteral("scroll null"));
        return;
    }
    // setParentItem keeps x, y, rotation and scale as they are: the local values.
    tf->setParent(item());
    // The QObject parent set above governs lifetime, so the row is deleted with the content; the
    // visual parent set here governs drawing and coordinates.
    tf->setParentItem(item());
}

void ScrollController::SetContentFirst(QQuickItem *tf) {
    SetContent(tf);
    if (tf)
        toolkit::Objects::setSiblingIndex(tf, 0);
}

void ScrollController::ScrollTop() {
    // The first call must come before any scrolling, because wherever the content is at that
    // moment becomes its top.
    if (!topTaken) {
        scrollContent_init_y = worldY(item());
        topTaken = true;
    }
    setWorldY(scrollContent_init_y);
}

void ScrollController::Scroll(QPointF scl_vec) {
    QQuickItem *content = item();
    if (!content)
        return;
    const double dx = IsHorizontalMove ? scl_vec.x() : 0;
    // Without scaling between the content and the world, a world move is the same local move.
    QQuickItem *root = worldRoot(content);
    if (content->parentItem() && root) {
        const QPointF world = content->parentItem()->mapToItem(root, content->position());
        content->setPosition(
            content->parentItem()->mapFromItem(root, QPointF(world.x() + dx, world.y() + scl_vec.y())));
    } else {
        content->setPosition(content->position() + QPointF(dx, scl_vec.y()));
    }
}

void ScrollController::ScrollElelmentTop(QQuickItem *element) {
    if (!element)
        return;
    setWorldY(worldY(element) / 2 + (scrollContent_init_y - worldY(item())));
}

} // namespace shell
