#pragma once

#include <QQmlListProperty>
#include <QSet>

#include "toolkit/behaviour.h"

namespace toolkit {

// Plays named states. Each state is a QML animation in `clips` whose objectName is the state's
// name; triggers are named flags that the scene's QML reacts to (onTriggerSet).
class Animator : public Behaviour {
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QObject> clips READ clips)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    QQmlListProperty<QObject> clips() { return {this, &m_clips}; }

    Q_INVOKABLE void Play(const QString &state);
    Q_INVOKABLE void Stop();
    Q_INVOKABLE void SetTrigger(const QString &name);
    Q_INVOKABLE void ResetTrigger(const QString &name);
    Q_INVOKABLE bool GetTrigger(const QString &name) const { return m_triggers.contains(name); }
    bool isPlaying() const;
    bool IsAnimating() const override { return isPlaying(); }

signals:
    void playingChanged();
    void triggerSet(const QString &name);
    void triggerReset(const QString &name);

private:
    QList<QObject *> m_clips;
    QSet<QString> m_triggers;
};

// Starts and stops a particle emitter (its `enabled` property): a Qt Quick Particles Emitter, or
// any item that emits while `enabled` is true.
class ParticleEmitter : public Behaviour {
    Q_OBJECT
    Q_PROPERTY(QObject *emitter READ emitter WRITE setEmitter NOTIFY emitterChanged)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    QObject *emitter() const { return m_emitter; }
    void setEmitter(QObject *e);

    Q_INVOKABLE void Play();
    Q_INVOKABLE void Stop();
    Q_INVOKABLE bool isEmitting() const;
    bool IsAnimating() const override { return isEmitting(); }

signals:
    void emitterChanged();

private:
    QObject *m_emitter = nullptr;
};

} // namespace toolkit
