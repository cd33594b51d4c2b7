#pragma once

#include <memory>

#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QVariant>

#include "platform/platform.h"
#include "support/qt_printers.h"
#include "toolkit/engine.h"
#include "toolkit/objects.h"

namespace testing_support {

// A whole app in a test: a temporary data folder, the platform services on it, a QML engine, an
// offscreen window of phone-portrait size and the engine on a manual clock. Scenes load by name
// from the app's build list; frames run only when the test steps them.
class SceneHarness {
public:
    static constexpr double kFrame = 1.0 / 60.0; // seconds per stepped frame

    explicit SceneHarness(bool phone = false);
    ~SceneHarness();

    platform::Platform &platform() { return *m_platform; }
    toolkit::Engine &engine() { return *m_engine; }
    QQuickWindow &window() { return *m_window; }
    QString dataDir() const { return m_dir.path(); }

    // Loads the scene now (without stepping); false when it is unknown or fails to build.
    bool load(const QString &sceneName);
    void step(int frames = 1, double dt = kFrame);
    // Steps frames of dt until at least seconds of unscaled time have passed.
    void advance(double seconds, double dt = kFrame);

    // Any object of the loaded scenes by name or path, inactive ones included.
    QQuickItem *find(const QString &nameOrPath) const;
    template <class T> T *component(const QString &nameOrPath) const {
        return toolkit::getComponent<T>(find(nameOrPath));
    }
    QVariant property(const QString &nameOrPath, const char *name) const;

    // A press and release at the item's centre, delivered through the window as a user's, then one
    // frame. False when the item is missing or not visible.
    bool tap(const QString &nameOrPath);
    bool tap(QQuickItem *item);
    // Keys through the input snapshot (the next frame sees them).
    void keyDown(int key);
    void keyUp(int key);
    // Focuses the item and types text as key events, then one frame.
    bool type(const QString &nameOrPath, const QString &text);
    // A key pressed and let go as from the keyboard (shortcuts, the window's filters, then the
    // focused item), then one frame.
    void keyClick(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Text typed wherever the focus is now, then one frame.
    void typeKeys(const QString &text);
    // The item with the keyboard focus, or null.
    QQuickItem *focusItem() const { return m_window->activeFocusItem(); }

    QImage grab();

    // Makes a new engine and window on the same data folder (an app restart).
    void restart();

private:
    void build();
    QTemporaryDir m_dir;
    bool m_phone;
    std::unique_ptr<platform::Platform> m_platform;
    std::unique_ptr<QQmlEngine> m_qml;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<toolkit::Engine> m_engine;
};

// Collects the app's log lines for a test.
class LogRecorder {
public:
    struct Line {
        QString message;
        QString stackTrace;
        int type;
    };
    LogRecorder();
    ~LogRecorder();
    const std::vector<Line> &lines() const { return m_lines; }
    bool contains(const QString &text) const;
    int count(const QString &text) const;
    void clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    int m_id;
};

} // namespace testing_support
