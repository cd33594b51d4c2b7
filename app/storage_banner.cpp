/*
 * Builds the banner from its QML file and ties it to the window itself, so that it lives as long
 * as the window does.
 */
#include "storage_banner.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "toolkit/log.h"

namespace app {

void showStorageBanner(QQmlEngine &qml, QQuickWindow &window, const QString &text) {
    QQmlComponent component(&qml, QUrl(QStringLiteral("qrc:/app/qml/StorageBanner.qml")));
    QObject *object = component.createWithInitialProperties({{QStringLiteral("text"), text}});
    auto *banner = qobject_cast<QQuickItem *>(object);
    // A failed creation gives null and a root that is no QQuickItem fails the cast; the delete
    // covers both, as deleting null does nothing.
    if (!banner) {
        delete object;
        toolkit::Log::warning(
            QStringLiteral("The storage banner cannot be shown: %1").arg(component.errorString()));
        return;
    }
    // The QObject parent owns the banner; the item parent is what gets it drawn.
    banner->setParent(&window);
    banner->setParentItem(window.contentItem());
    banner->setZ(1'000'000);                         // above every scene layer and overlay
    banner->setProperty("hideWhileCapturing", true); // no part of a saved report
}

} // namespace app
