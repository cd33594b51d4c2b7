#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>

class QQmlEngine;
class QQuickWindow;

namespace shell {

// The keys that work on every screen of the window: Ctrl+Q quits (a scene's end keeps what was
// typed, as a window close does) and F1 shows the list of keys ("KeysHelp", a modal layer that
// Escape or F1 closes).
class AppKeys : public QObject {
    Q_OBJECT

public:
    // Watches the window's keys from now on; the object belongs to the window.
    static AppKeys *install(QQuickWindow *window, QQmlEngine *qml);

    // Shows or hides the list of keys; false when it cannot be built.
    bool toggleHelp();
    QQuickItem *help() const { return m_help; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppKeys(QQuickWindow *window, QQmlEngine *qml);
    QPointer<QQuickWindow> m_window;
    QQmlEngine *m_qml;
    QPointer<QQuickItem> m_help;
};

} // namespace shell
