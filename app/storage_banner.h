#pragma once

#include <QString>

class QQmlEngine;
class QQuickWindow;

namespace app {

// Lays a banner with text over the top of the window, above every scene and kept across scene
// loads (it is no scene's object).
void showStorageBanner(QQmlEngine &qml, QQuickWindow &window, const QString &text);

} // namespace app
