// The base of pooled and positioned screen objects: in use, revive, vanish.
#include "shell/token.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "toolkit/body2d.h"
#include "toolkit/scene_manager.h"

namespace shell {

// The frame that world coordinates are measured in: the active scene's root, or the content item
// of the item's window while no scene is active. It is null when neither exists, so callers have
// to check it.
static QQuickItem *worldRoot(const QQuickItem *item) {
    QQuickItem *root = toolkit::SceneManager::activeSceneRoot();
    return root ? root : (item ? item->window() ? item->window()->contentItem() : nullptr : nullptr);
}

void Token::Revive() {
    toolkit::Objects::setActive(item(), true);
    _exists = true;
}

// Subclasses can override this, for example to add an effect first. The non-virtual call below
// does the actual hiding and stays reachable for callers that must bypass overrides.
void Token::Vanish() {
    VanishCannotOverride();
}

void Token::VanishCannotOverride() {
    toolkit::Objects::setActive(item(), false);
    _exists = false;
}

// The position is relative to the parent, so it is mapped from the parent: with the parent at
// (100, 50) and the item at (10, 5), X is 110. Without an item, parent or root it is 0.
double Token::X() const {
    QQuickItem *root = worldRoot(item());
    return item() && item()->parentItem() && root
               ? item()->parentItem()->mapToItem(root, item()->position()).x()
               : 0;
}

double Token::Y() const {
    QQuickItem *root = worldRoot(item());
    return item() && item()->parentItem() && root
               ? item()->parentItem()->mapToItem(root, item()->position()).y()
               : 0;
}

// The inverse of X and Y: world (110, 55) under a parent at (100, 50) becomes local (10, 5).
// Without a parent or root the numbers are taken as local ones.
void Token::SetPosition(double x, double y) {
    QQuickItem *root = worldRoot(item());
    if (!item() || !item()->parentItem() || !root) {
        if (item())
            item()->setPosition(QPointF(x, y));
        return;
    }
    item()->setPosition(item()->parentItem()->mapFromItem(root, QPointF(x, y)));
}

// Both coordinates are written, because under a rotated parent a move along one world axis changes
// both local ones.
void Token::setX(double x) {
    SetPosition(x, Y());
}
void Token::setY(double y) {
    SetPosition(X(), y);
}
double Token::local_X() const {
    return item() ? item()->x() : 0;
}
double Token::local_Y() const {
    return item() ? item()->y() : 0;
}
void Token::setLocal_X(double x) {
    if (item())
        item()->setX(x);
}
void Token::setLocal_Y(double y) {
    if (item())
        item()->setY(y);
}

toolkit::Body2D *Token::RigidBody() const {
    return toolkit::getComponent<toolkit::Body2D>(item());
}

// With y down, direction 0 points right and 90 points down: speed 200 at 90 gives about (0, 200).
// Without a body nothing happens.
void Token::SetVelocity(double direction, double speed) {
    if (auto *body = RigidBody()) {
        const double rad = direction * 0.017453292;
        body->setVelocity(QPointF(std::cos(rad) * speed, std::sin(rad) * speed));
    }
}

void Token::setAngle(double degrees) {
    if (item())
        item()->setRotation(degrees);
}

void Token::setSortingOrder(int order) {
    if (item())
        item()->setZ(order);
}

void Token::setGravityScale(double scale) {
    if (auto *body = RigidBody())
        body->setGravityScale(scale);
}

void Token::SetSprite(const QString &source) {
    if (item())
        item()->setProperty("source", source);
}

} // namespace shell
