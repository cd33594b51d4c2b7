/*
 * Hands out reusable scene objects of type T, so that screens need not create and destroy them all
 * the time. Add takes the first pooled object whose Exists() is false, or makes another, and
 * resets it in _Recycle; the object goes back simply by vanishing. There is no separate free list:
 * each object's own flag says whether it is in use. The pool holds guarded pointers, so an object
 * destroyed with its scene turns null and the loops skip it.
 */
#pragma once

#include <functional>
#include <limits>

#include <QList>
#include <QPointer>
#include <QQuickItem>

#include "shell/util.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"
#include "toolkit/templates.h"

namespace shell {

// A pool of screen objects made from one template ("prefabs/<name>"). Objects are hidden rather
// than destroyed and handed out again; the pool grows when every object is in use.
template <class T> class TokenMgr {
public:
    using FuncT = std::function<void(T *)>;

    // parent defaults to the loaded scene's root (the world origin).
    TokenMgr(const QString &templateName, int size, QQuickItem *parent = nullptr)
        : _size(size), _template(templateName), m_parent(parent) {
        // The root is looked up once, here. If there is none yet, or the parent is destroyed
        // later, make() returns null and the pool cannot grow.
        if (!m_parent)
            m_parent = toolkit::SceneManager::activeSceneRoot();
        m_templateFound = toolkit::Templates::exists(templateName);
        if (!m_templateFound) {
            toolkit::Log::error(QStringLiteral("Not found prefabs/") + templateName);
            return;
        }
        _pool.reserve(size);
        // make() has already put the object in the pool. Hiding it with the non-virtual call keeps
        // a subclass's Vanish effects from running for objects that were never shown.
        for (int i = 0; i < size; ++i)
            if (T *obj = make())
                obj->VanishCannotOverride();
    }

    T *Add(double x = 0, double y = 0, double direction = 0, double speed = 0) {
        for (const auto &obj : _pool)
            if (obj && !obj->Exists())
                return _Recycle(obj, x, y, direction, speed);
        // A new object passes through _Recycle too, so it starts in the same state as a reused
        // one. Null means that none could be made.
        T *obj = make();
        return obj ? _Recycle(obj, x, y, direction, speed) : nullptr;
    }

    // Only the state set here is reset; anything else T changed, such as its sprite or gravity,
    // carries over unless its Revive restores it. SetPosition and SetVelocity are not virtual, so
    // T's own versions are used: world coordinates for a plain Token, parent coordinates for a
    // WidgetToken.
    T *_Recycle(T *obj, double x, double y, double direction, double speed) {
        obj->Revive();
        obj->SetPosition(x, y);
        obj->SetVelocity(direction, speed);
        obj->setAngle(0);
        // The counter only rises, so the object handed out last is drawn above its earlier
        // siblings.
        obj->setSortingOrder(_order++);
        return obj;
    }

    // func may vanish objects but must not make this pool grow, since appending can move the list
    // being walked.
    void ForEachExists(const FuncT &func) const {
        for (const auto &obj : _pool)
            if (obj && obj->Exists())
                func(obj);
    }

    void Vanish() {
        for (const auto &obj : _pool)
            if (obj && obj->Exists())
                obj->Vanish();
    }

    int Count() const {
        int n = 0;
        ForEachExists([&n](T *) { ++n; });
        return n;
    }

    // Null when nothing is in use. On a tie the object earlier in the pool wins, because only a
    // strictly smaller distance replaces the best. t1 itself counts, at distance 0, if it is in
    // use in this pool.
    T *Nearest(const Token *t1) const {
        float best = std::numeric_limits<float>::max();
        T *answer = nullptr;
        ForEachExists([&](T *obj) {
            const float d = Util::DistanceBetween(t1, obj);
            if (d < best) {
                best = d;
                answer = obj;
            }
        });
        return answer;
    }

    // Keeps an object made elsewhere (a list view's delegate) in the pool, in use.
    void adopt(T *obj) {
        // A second entry for the same object would make Count and ForEachExists see it twice.
        if (obj && !_pool.contains(obj))
            _pool.push_back(obj);
    }

    int poolSize() const { return int(_pool.size()); }
    const QList<QPointer<T>> &pool() const { return _pool; }
    int drawOrder() const { return _order; }

private:
    T *make() {
        if (!m_templateFound || !m_parent)
            return nullptr;
        QQuickItem *item = toolkit::Templates::instantiate(_template, m_parent);
        T *obj = toolkit::getComponent<T>(item);
        if (!obj) {
            toolkit::Log::error(QStringLiteral("Template %1 carries no %2")
                                    .arg(_template, QLatin1String(T::staticMetaObject.className())));
            // The item already hangs in the scene under m_parent, so without this it would stay
            // there with no pool to hide it.
            delete item;
            return nullptr;
        }
        _pool.push_back(obj);
        return obj;
    }

    int _size;
    QString _template;
    QList<QPointer<T>> _pool;
    int _order = 0;
    QPointer<QQuickItem> m_parent;
    bool m_templateFound = false;
};

} // namespace shell
