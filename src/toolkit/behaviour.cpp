/*
 * Ties a behaviour's life to the engine: componentComplete takes the parent as its item, registers
 * it and runs Awake, and the destructor unregisters it, which also stops its tasks. Without an
 * engine, starting a coroutine does nothing.
 */
#include "toolkit/behaviour.h"

#include <QQuickItem>

#include "toolkit/engine.h"
#include "toolkit/log.h"

namespace toolkit {

// fn is taken by value so that the coroutine's frame owns it during the wait; a reference would
// dangle once Invoke returns.
static Task delayed(std::function<void()> fn, double seconds) {
    co_await WaitForSeconds{seconds};
    fn();
}

Behaviour::Behaviour(QObject *parent) : QObject(parent) {}

Behaviour::~Behaviour() {
    if (auto *engine = Engine::instance(); engine && m_registered)
        engine->unregisterBehaviour(this);
}

void Behaviour::setEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && (!m_item || m_item->isVisible());
}

void Behaviour::StartCoroutine(Task task) {
    if (auto *engine = Engine::instance())
        engine->scheduler().start(this, std::move(task));
}

void Behaviour::StopAllCoroutines() {
    if (auto *engine = Engine::instance())
        engine->scheduler().stopAll(this);
}

void Behaviour::Invoke(std::function<void()> fn, double seconds) {
    StartCoroutine(delayed(std::move(fn), seconds));
}

void Behaviour::attachTo(QQuickItem *item) {
    // The parent must be set first, because componentComplete reads the item from it.
    setParent(item);
    componentComplete();
}

void Behaviour::componentComplete() {
    m_item = qobject_cast<QQuickItem *>(parent());
    if (auto *engine = Engine::instance()) {
        engine->registerBehaviour(this);
        m_registered = true;
    }
    Engine::guarded(this, "Awake", [this] { Awake(); });
}

} // namespace toolkit
