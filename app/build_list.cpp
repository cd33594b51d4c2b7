// The scene build list (index and name to QML file) and the template search paths.
#include "build_list.h"

#include "toolkit/scene_manager.h"
#include "toolkit/templates.h"

namespace app {

// Turns module and scene names into qrc addresses and hands the toolkit the scene table and the
// template folders. scene("Location", "Compass") gives
// qrc:/Vextorn/Location/qml/scenes/Compass.qml.
static QUrl scene(const char *module, const char *name) {
    return QUrl(
        QStringLiteral("qrc:/Vextorn/%1/qml/scenes/%2.qml").arg(QLatin1String(module), QLatin1String(name)));
}

// Must run before main builds the --help text, which lists these names, and before it looks up or
// loads a scene.
void registerScenes() {
    // Position is the scene index: main loads 0 when no option picks another, but finds "Start" by
    // name.
    toolkit::SceneManager::setBuildList({
        {QStringLiteral("Splash"), scene("Shell", "Splash")},
        {QStringLiteral("Start"), scene("Shell", "Start")},
        {QStringLiteral("MYReport"), scene("Reports", "MYReport")},
        {QStringLiteral("Compass"), scene("Location", "Compass")},
        {QStringLiteral("Scene1"), scene("Reports", "Scene1")},
        {QStringLiteral("Progress"), scene("Reports", "Progress")},
        {QStringLiteral("WorkItems"), scene("Workitems", "WorkItems")},
        {QStringLiteral("Tracking"), scene("Tracking", "Tracking")},
        {QStringLiteral("Location"), scene("Location", "Location")},
        {QStringLiteral("Weather"), scene("Weather", "Weather")},
    });
    for (const char *module : {"Shell", "Todo", "Workitems", "Tracking", "Reports", "Location", "Weather"})
        toolkit::Templates::addSearchPath(
            QStringLiteral("qrc:/Vextorn/%1/qml/prefabs/").arg(QLatin1String(module)));
}

} // namespace app
