#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace shell {

// Reports a QML file that a Loader could not build as an error in the app's log (and on stderr),
// with the engine's own reasons, so that a broken screen is never shown as an empty one.
// In QML: `onStatusChanged: if (status === Loader.Error) LoadFailure.report(this)` on the Loader.
class LoadFailure : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LoadFailure(QQmlEngine *engine, QObject *parent = nullptr);
    static LoadFailure *create(QQmlEngine *engine, QJSEngine *);

    // Logs and returns "Cannot load <url>: <reasons>" for the loader's source, resolved as the
    // loader resolves it (relative to the file that set it).
    Q_INVOKABLE QString report(QObject *loader);

private:
    QQmlEngine *m_engine;
};

} // namespace shell
