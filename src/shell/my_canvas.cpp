// Registry of the to-do screen's objects: static look-ups by name under its canvas.
#include "shell/my_canvas.h"

#include <QQuickItem>

#include "toolkit/log.h"

using toolkit::Log;

namespace shell {

// Taken when the canvas is created, so the boards' Awake and Start can look up at once.
void MyCanvas::Awake() {
    _canvas = this;
}

void MyCanvas::OnDestroy() {
    // If a newer canvas has already registered itself, destroying the old one must not clear it.
    if (_canvas == this)
        _canvas = nullptr;
}

QQuickItem *MyCanvas::FindChildObject(const QString &name) {
    if (!_canvas || !_canvas->item())
        return nullptr;
    for (QQuickItem *c : _canvas->item()->childItems())
        if (c->objectName() == name)
            return c;
    // No direct child has this exact name, so it is tried as a path.
    return toolkit::Objects::child(_canvas->item(), name);
}

// Each child is tested before its descendants, and those before the next sibling, so a deep match
// under the first child wins over a later direct child. The starting object itself is not
// compared.
QQuickItem *MyCanvas::SearchObj(const QString &name, QQuickItem *children) {
    Log::info(name);
    if (!children)
        return nullptr;
    for (QQuickItem *c : children->childItems()) {
        Log::info(c->objectName());
        if (c->objectName() == name)
            return c;
        if (QQuickItem *hit = SearchObj(name, c))
            return hit;
    }
    return nullptr;
}

void MyCanvas::SetActive(const QString &name, bool b) {
    if (_canvas && _canvas->item()) {
        // Looks at direct children only and stops at the first match; a name deeper down ends in
        // the warning.
        for (QQuickItem *c : _canvas->item()->childItems()) {
            if (c->objectName() == name) {
                toolkit::Objects::setActive(c, b);
                return;
            }
        }
    }
    Log::warning(QStringLiteral("Not found objname:") + name);
}

QPointF MyCanvas::GetCanvasPosFromWorld(QPointF WorldPos) {
    // Without a canvas the result is (0, 0), which callers cannot tell from a real point at the
    // origin.
    if (!_canvas || !_canvas->item())
        return {};
    switch (_canvas->m_renderMode) {
    case ScreenSpaceOverlay:
    case ScreenSpaceCamera:
    case WorldSpace:
        return _canvas->item()->mapFromScene(WorldPos);
    case Unsupported:
        break;
    }
    return {};
}

} // namespace shell
