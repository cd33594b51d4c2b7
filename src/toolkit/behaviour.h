#pragma once

#include <functional>

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "toolkit/task.h"

class QQuickItem;

namespace toolkit {

// A screen behaviour: declared inside the item it sits on (its screen object). The engine calls
// Awake when it is created, Start before its first frame, then Update, FixedUpdate, LateUpdate and
// OnGUI on every frame while the object is active (visible with all its ancestors) and the behaviour
// is enabled; OnDestroy when its object is destroyed by the toolkit. Its tasks stop with it.
class Behaviour : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    QML_ELEMENT
    QML_UNCREATABLE("Behaviour is a base class")

public:
    explicit Behaviour(QObject *parent = nullptr);
    ~Behaviour() override;

    // The screen object this behaviour sits on.
    QQuickItem *item() const { return m_item; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return m_started; }
    // True while this behaviour moves something on screen by itself (an animation, particles): the
    // engine then keeps stepping at its full rate.
    virtual bool IsAnimating() const { return false; }

    void StartCoroutine(Task task);
    void StopAllCoroutines();
    // Calls fn after the given scaled seconds, unless this behaviour is gone by then.
    void Invoke(std::function<void()> fn, double seconds);

    // For behaviours made in C++: sit on item and run Awake, as a declaration in QML does.
    void attachTo(QQuickItem *item);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void enabledChanged();

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    QQuickItem *m_item = nullptr;
    bool m_enabled = true;
    bool m_started = false;
    bool m_registered = false;
    bool m_destroyCalled = false;
};

} // namespace toolkit
