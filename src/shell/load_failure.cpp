#include "shell/load_failure.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include "toolkit/log.h"

namespace shell {

LoadFailure::LoadFailure(QQmlEngine *engine, QObject *parent) : QObject(parent), m_engine(engine) {}

LoadFailure *LoadFailure::create(QQmlEngine *engine, QJSEngine *) {
    return new LoadFailure(engine); // the engine owns its singleton
}

QString LoadFailure::report(QObject *loader) {
    QUrl source = loader ? loader->property("source").toUrl() : QUrl();
    if (QQmlContext *context = loader ? qmlContext(loader) : nullptr)
        source = context->resolvedUrl(source);
    QString reasons;
    if (m_engine) {
        // The engine keeps compiled files, so this asks again for what the Loader was told.
        QQmlComponent component(m_engine, source);
        reasons = component.errorString().trimmed();
    }
    const QString line =
        QStringLiteral("Cannot load %1: %2")
            .arg(source.toString(), reasons.isEmpty() ? QStringLiteral("unknown error") : reasons);
    toolkit::Log::error(line);
    return line;
}

} // namespace shell
