#include "build_list.h"

#include <QFile>

#include "toolkit/scene_manager.h"
#include "toolkit/templates.h"

namespace app {

static QUrl scene(const char *module, const char *name) {
    return QUrl(QStringLiteral("qrc:/Vextorn/%1/qml/scenes/%2.qml").arg(QLatin1String(module), QLatin1String(name)));
}

// The compass view comes from the location module; a build without it keeps the shell's stand-in.
static QUrl compassScene() {
    if (QFile::exists(QStringLiteral(":/Vextorn/Location/qml/scenes/Compass.qml")))
        return scene("Location", "Compass");
    return scene("Shell", "Compass");
}

void registerScenes() {
    toolkit::SceneManager::setBuildList({
        {QStringLiteral("Splash"), scene("Shell", "Splash")},
        {QStringLiteral("Start"), scene("Shell", "Start")},
        {QStringLiteral("MYReport"), scene("Reports", "MYReport")},
        {QStringLiteral("Compass"), compassScene()},
        {QStringLiteral("Scene1"), scene("Reports", "Scene1")},
        {QStringLiteral("Progress"), scene("Reports", "Progress")},
        {QStringLiteral("WorkItems"), scene("Workitems", "WorkItems")},
        {QStringLiteral("Tracking"), scene("Tracking", "Tracking")},
        {QStringLiteral("Location"), scene("Location", "Location")},
        {QStringLiteral("Weather"), scene("Weather", "Weather")},
    });
    for (const char *module : {"Shell", "Todo", "Workitems", "Tracking", "Reports", "Location", "Weather"})
        toolkit::Templates::addSearchPath(QStringLiteral("qrc:/Vextorn/%1/qml/prefabs/").arg(QLatin1String(module)));
}

} // namespace app
