/*
 * Turns a template name into a live QML item. The name is tried in each search folder in the order
 * the folders were added, and the first existing file is compiled and its component cached under
 * the name. The folder list and the cache are function-local statics, so all callers share them. A
 * name that is not found leaves no cache entry, so it can still succeed after its folder is added.
 */
#include "toolkit/templates.h"

#include <QFile>
#include <QHash>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

#include "toolkit/engine.h"
#include "toolkit/log.h"

namespace toolkit {
namespace {

QStringList &searchPaths() {
    static QStringList paths;
    return paths;
}

QHash<QString, QPointer<QQmlComponent>> &cache() {
    // Components belong to the QML engine: a new engine (a new test) compiles them again.
    static QHash<QString, QPointer<QQmlComponent>> components;
    return components;
}

// QFile knows resources by a colon path, so "qrc:/a/B.qml" is tested as ":/a/B.qml".
QString localPath(const QUrl &url) {
    return url.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + url.path() : url.toLocalFile();
}

QUrl urlOf(const QString &name) {
    for (const QString &folder : searchPaths()) {
        // Plain concatenation: the folder must end in a slash.
        const QUrl url(folder + name + QStringLiteral(".qml"));
        if (QFile::exists(localPath(url)))
            return url;
    }
    return {};
}

} // namespace

void Templates::addSearchPath(const QString &folderUrl) {
    if (!searchPaths().contains(folderUrl))
        searchPaths().append(folderUrl);
}

bool Templates::exists(const QString &name) {
    return urlOf(name).isValid();
}

QQuickItem *Templates::instantiate(const QString &name, QQuickItem *parent) {
    auto *engine = Engine::instance();
    if (!engine || !engine->qmlEngine())
        return nullptr;
    QQmlComponent *component = cache().value(name);
    // The QPointer is already null if the component was deleted with its engine; this covers an
    // old engine that still lives.
    if (component && component->engine() != engine->qmlEngine())
        component = nullptr;
    if (!component) {
        const QUrl url = urlOf(name);
        if (!url.isValid()) {
            Log::error(QStringLiteral("Template '%1' not found").arg(name));
            return nullptr;
        }
        // Compiled once, kept for the life of the app.
        component = new QQmlComponent(engine->qmlEngine(), url, engine->qmlEngine());
        cache().insert(name, component);
    }
    // A component that failed stays cached, so later calls with the same engine log its error
    // again without recompiling.
    if (component->isError()) {
        Log::error(QStringLiteral("Template '%1' failed to build: %2").arg(name, component->errorString()));
        return nullptr;
    }
    QObject *object = component->beginCreate(engine->qmlEngine()->rootContext());
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        delete object;
        Log::error(QStringLiteral("Template '%1' has no item at its root").arg(name));
        return nullptr;
    }
    // Both parents are set before completeCreate(), so Component.onCompleted handlers already see
    // them.
    item->setParent(parent);
    item->setParentItem(parent);
    component->completeCreate();
    return item;
}

} // namespace toolkit
