// Keys of the whole window: quit and the list of keys.
#include "shell/app_keys.h"

#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "platform/platform.h"
#include "toolkit/log.h"

namespace shell {

AppKeys::AppKeys(QQuickWindow *window, QQmlEngine *qml) : QObject(window), m_window(window), m_qml(qml) {}

AppKeys *AppKeys::install(QQuickWindow *window, QQmlEngine *qml) {
    if (!window)
        return nullptr;
    auto *keys = new AppKeys(window, qml);
    window->installEventFilter(keys);
    return keys;
}

bool AppKeys::toggleHelp() {
    // Built on first use and then kept. m_help is a guarded pointer, so if the item is destroyed
    // it reads null and the next call builds a new one.
    if (!m_help && m_qml && m_window) {
        QQmlComponent component(m_qml,
                                QUrl(QStringLiteral("qrc:/Vextorn/Shell/qml/components/KeysHelp.qml")));
        auto *item = qobject_cast<QQuickItem *>(component.create());
        if (!item) {
            toolkit::Log::error(QStringLiteral("Cannot show the keys: ") + component.errorString());
            return false;
        }
        // C++ ownership keeps the QML garbage collector from deleting the item. The object parent
        // then governs its lifetime, while the visual parent is what makes it draw.
        QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
        item->setParent(m_window->contentItem());
        item->setParentItem(m_window->contentItem());
        item->setZ(2000); // above every scene and the immediate-mode overlay
        m_help = item;
    }
    if (!m_help)
        return false;
    // A freshly built item is flipped too, so the first call shows it only if KeysHelp.qml starts
    // out hidden.
    m_help->setVisible(!m_help->isVisible());
    return true;
}

bool AppKeys::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *e = static_cast<QKeyEvent *>(event);
    if (e->key() == Qt::Key_Q && (e->modifiers() & Qt::ControlModifier)) {
        if (auto *p = platform::Platform::instance())
            p->quit();
        return true;
    }
    // Key repeats are left out, since holding F1 would otherwise flicker the list on and off.
    if (e->key() == Qt::Key_F1 && !e->isAutoRepeat()) {
        toggleHelp();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace shell
