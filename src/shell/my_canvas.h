#pragma once

#include <QPointF>
#include <QPointer>

#include "toolkit/behaviour.h"
#include "toolkit/objects.h"

namespace shell {

// The registry of the to-do screen: static look-ups of screen objects by name, rooted at the one
// canvas object that carries this behaviour.
class MyCanvas : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(RenderMode renderMode MEMBER m_renderMode)
    QML_ELEMENT

public:
    // How canvas coordinates relate to window pixels. This toolkit draws every canvas in screen
    // space, so the three modes map alike; a mode it does not know gives (0, 0).
    enum RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace, Unsupported };
    Q_ENUM(RenderMode)

    using Behaviour::Behaviour;

    static MyCanvas *GetCanvas() { return _canvas; }

    // The first active object anywhere in the loaded scene with that name or path; null, silently.
    template <class T> static T *Find(const QString &name) { return toolkit::findComponent<T>(name); }
    // Among the direct children of the canvas, else as a path below it; inactive ones included.
    template <class T> static T *FindChild(const QString &name) {
        return toolkit::getComponent<T>(FindChildObject(name));
    }
    template <class T> static T *FindFromAll(const QString &name) {
        return toolkit::getComponent<T>(_canvas ? SearchObj(name, _canvas->item()) : nullptr);
    }

    static QQuickItem *FindChildObject(const QString &name);
    // Depth first below children, logging the name and each child visited.
    static QQuickItem *SearchObj(const QString &name, QQuickItem *children);
    static void SetActive(const QString &name, bool b);
    // A window point (pixels) in the canvas's local coordinates.
    static QPointF GetCanvasPosFromWorld(QPointF WorldPos);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline QPointer<MyCanvas> _canvas;
    RenderMode m_renderMode = ScreenSpaceOverlay;
};

} // namespace shell
