#pragma once

#include <vector>

#include <QString>
#include <QUrl>

class QQuickItem;

namespace toolkit {

struct SceneEntry {
    QString name;
    QUrl url; // a QML file whose root is an Item (the scene's root object)
};

// Loads one scene at a time into the window. A load asked for during a frame happens at the end of
// that frame: the current scene's behaviours get OnDestroy, the scene is destroyed (objects kept
// with DontDestroyOnLoad excepted) and the next one is created, its behaviours running Awake.
class SceneManager {
public:
    // The build list: position in the list is the scene's index (0 is launched first).
    static void setBuildList(std::vector<SceneEntry> scenes);
    static const std::vector<SceneEntry> &buildList() { return s_buildList; }
    static int indexOf(const QString &name);

    static void LoadScene(int index);
    static void LoadScene(const QString &name);
    // Loads at once (start-up, tests); false when the scene is unknown or fails to build.
    static bool loadNow(int index);

    static QString activeSceneName() { return s_activeName; }
    static int activeSceneIndex() { return s_activeIndex; }
    static QQuickItem *activeSceneRoot() { return s_activeRoot; }

    // The object survives scene loads (it moves to the kept layer, keeping its children).
    static void DontDestroyOnLoad(QQuickItem *item);

    static void performPendingLoad();
    static void unloadAll();

private:
    static void unloadActive();
    inline static std::vector<SceneEntry> s_buildList;
    inline static QString s_activeName;
    inline static int s_activeIndex = -1;
    inline static QQuickItem *s_activeRoot = nullptr;
    inline static int s_pending = -1;
};

} // namespace toolkit
