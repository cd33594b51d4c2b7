#pragma once

#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "toolkit/behaviour.h"

// A behaviour that writes each call it gets into one shared journal.
class Probe : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QString tag MEMBER tag)
    Q_PROPERTY(bool keep MEMBER keep)

public:
    using Behaviour::Behaviour;
    static QStringList journal;
    // Lines of the journal that start with prefix, in order.
    static QStringList entries(const QString &prefix);

    QString tag;
    bool keep = false;
    bool logUpdates = false;
    bool animating = false;
    bool focusOnStart = false; // takes the keyboard focus in Start
    bool IsAnimating() const override { return animating; }

protected:
    void Awake() override;
    void Start() override {
        journal << QStringLiteral("Start:") + tag;
        if (focusOnStart)
            item()->forceActiveFocus();
    }
    void Update() override;
    void LateUpdate() override;
    void OnGUI() override;
    void OnDestroy() override { journal << QStringLiteral("OnDestroy:") + tag; }
};
