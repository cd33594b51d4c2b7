/*
 * Keeps the list of known scenes and swaps the one shown in the engine's scene layer. LoadScene
 * only records an index; performPendingLoad later consumes it and calls loadNow, which removes the
 * old root and builds the new one from QML. All state is static, so the build list must be set
 * before a scene can be found.
 */
#include "toolkit/scene_manager.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include "toolkit/engine.h"
#include "toolkit/log.h"

namespace toolkit {

void SceneManager::setBuildList(std::vector<SceneEntry> scenes) {
    s_buildList = std::move(scenes);
}

int SceneManager::indexOf(const QString &name) {
    // With duplicate names the first entry wins.
    for (std::size_t i = 0; i < s_buildList.size(); ++i)
        if (s_buildList[i].name == name)
            return int(i);
    return -1;
}

void SceneManager::LoadScene(int index) {
    if (index < 0 || index >= int(s_buildList.size())) {
        Log::error(QStringLiteral("Scene with build index %1 is not in the build list").arg(index));
        return;
    }
    // A later request replaces an earlier one: asking for 2 and then 5 loads only 5.
    s_pending = index;
}

void SceneManager::LoadScene(const QString &name) {
    const int index = indexOf(name);
    if (index < 0) {
        Log::error(QStringLiteral("Scene '%1' is not in the build list").arg(name));
        return;
    }
    s_pending = index;
}

void SceneManager::performPendingLoad() {
    if (s_pending < 0)
        return;
    const int index = s_pending;
    // Cleared before loading, so that a LoadScene call made while the scenes are swapped stays
    // pending for the next time.
    s_pending = -1;
    loadNow(index);
}

void SceneManager::unloadActive() {
    auto *engine = Engine::instance();
    if (!s_activeRoot)
        return;
    QQuickItem *root = s_activeRoot;
    // Cleared first, so code run by callOnDestroy no longer sees this root as active and a nested
    // call returns early.
    s_activeRoot = nullptr;
    if (engine)
        engine->callOnDestroy(root);
    delete root;
}

void SceneManager::unloadAll() {
    unloadActive();
    s_activeName.clear();
    s_activeIndex = -1;
    s_pending = -1;
    if (auto *engine = Engine::instance(); engine && engine->persistentLayer()) {
        // Iterates over a copy of the list, since deleting an item removes it from the layer's
        // children.
        const auto kept = engine->persistentLayer()->childItems();
        for (auto *item : kept) {
            engine->callOnDestroy(item);
            delete item;
        }
    }
}

bool SceneManager::loadNow(int index) {
    auto *engine = Engine::instance();
    if (!engine || !engine->qmlEngine() || !engine->sceneLayer() || index < 0 ||
        index >= int(s_buildList.size()))
        return false;
    const SceneEntry &entry = s_buildList[std::size_t(index)];
    // The checks above leave the current scene alone; from here on it is gone, even if the new one
    // fails to build.
    unloadActive();

    QQmlComponent component(engine->qmlEngine(), entry.url);
    if (component.isError()) {
        Log::error(QStringLiteral("Scene '%1' failed to build: %2").arg(entry.name, component.errorString()));
        return false;
    }
    s_activeName = entry.name;
    s_activeIndex = index;
    // Creation is split in two so that parent, size, name and s_activeRoot are in place before
    // completeCreate() runs the Component.onCompleted handlers.
    QObject *object = component.beginCreate(engine->qmlEngine()->rootContext());
    auto *root = qobject_cast<QQuickItem *>(object);
    if (!root) {
        delete object;
        Log::error(QStringLiteral("Scene '%1' has no item at its root").arg(entry.name));
        return false;
    }
    QQuickItem *layer = engine->sceneLayer();
    root->setParent(layer);
    root->setParentItem(layer);
    root->setSize(layer->size());
    // With root as the context object, the connection ends when the scene is deleted, while the
    // layer lives on.
    QObject::connect(layer, &QQuickItem::widthChanged, root,
                     [root, layer] { root->setWidth(layer->width()); });
    QObject::connect(layer, &QQuickItem::heightChanged, root,
                     [root, layer] { root->setHeight(layer->height()); });
    if (root->objectName().isEmpty())
        root->setObjectName(entry.name);
    s_activeRoot = root;
    component.completeCreate();
    if (component.isError())
        Log::error(QStringLiteral("Scene '%1': %2").arg(entry.name, component.errorString()));
    return true;
}

void SceneManager::DontDestroyOnLoad(QQuickItem *item) {
    auto *engine = Engine::instance();
    if (!item || !engine || !engine->persistentLayer())
        return;
    // Read before reparenting, because the mapping depends on the old ancestors; mapFromScene then
    // keeps the item's origin at the same scene point.
    const QPointF scenePos = item->mapToScene(QPointF(0, 0));
    item->setParent(engine->persistentLayer());
    item->setParentItem(engine->persistentLayer());
    item->setPosition(engine->persistentLayer()->mapFromScene(scenePos));
}

} // namespace toolkit
