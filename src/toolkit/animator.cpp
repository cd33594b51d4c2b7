/*
 * Drives QML animations and particle emitters through Qt's meta-object system, calling "restart"
 * and "stop" and using the "running" and "enabled" properties by name, so neither class needs the
 * concrete QML type.
 */
#include "toolkit/animator.h"

#include <QVariant>

#include "toolkit/log.h"

namespace toolkit {

// The first clip with a matching objectName is restarted; the other clips are left as they are, so
// two states can run at once unless Stop is called between them.
void Animator::Play(const QString &state) {
    for (QObject *clip : m_clips) {
        if (clip->objectName() == state) {
            QMetaObject::invokeMethod(clip, "restart");
            emit playingChanged();
            return;
        }
    }
    Log::warning(QStringLiteral("Animator: no state '%1'").arg(state));
}

void Animator::Stop() {
    for (QObject *clip : m_clips)
        QMetaObject::invokeMethod(clip, "stop");
    emit playingChanged();
}

bool Animator::isPlaying() const {
    for (QObject *clip : m_clips)
        if (clip->property("running").toBool())
            return true;
    return false;
}

// Emits on each call, even when the flag is already set, while ResetTrigger emits only when it
// really removed one.
void Animator::SetTrigger(const QString &name) {
    m_triggers.insert(name);
    emit triggerSet(name);
}

void Animator::ResetTrigger(const QString &name) {
    if (m_triggers.remove(name))
        emit triggerReset(name);
}

void ParticleEmitter::setEmitter(QObject *e) {
    if (e == m_emitter)
        return;
    m_emitter = e;
    emit emitterChanged();
}

void ParticleEmitter::Play() {
    if (m_emitter)
        m_emitter->setProperty("enabled", true);
}

void ParticleEmitter::Stop() {
    if (m_emitter)
        m_emitter->setProperty("enabled", false);
}

bool ParticleEmitter::isEmitting() const {
    return m_emitter && m_emitter->property("enabled").toBool();
}

} // namespace toolkit
