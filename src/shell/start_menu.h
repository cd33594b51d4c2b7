#pragma once

#include <QPointer>
#include <QQuickItem>

#include "toolkit/behaviour.h"

namespace toolkit {
class Animator;
}

namespace shell {

// The start menu's actions, bound to its buttons. The back key shows the interstitial and quits.
class SceneOpen : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *todolistcanvas MEMBER todolistcanvas NOTIFY changed)
    Q_PROPERTY(QQuickItem *canvas MEMBER canvas NOTIFY changed)
    Q_PROPERTY(QQuickItem *reportCanvas MEMBER REPORTCANVAS NOTIFY changed) // REPORTCANVAS: held, never used
    // The second work list's panel and the start menu panel it replaces while shown.
    Q_PROPERTY(QQuickItem *secondWorkListPanel MEMBER secondWorkListPanel NOTIFY changed)
    Q_PROPERTY(QQuickItem *mainMenuPanel MEMBER mainMenuPanel NOTIFY changed)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;

    QPointer<QQuickItem> todolistcanvas, canvas, REPORTCANVAS, secondWorkListPanel, mainMenuPanel;

    Q_INVOKABLE void openReportScene();  // "MYReport"
    Q_INVOKABLE void openQuickReport();  // "Compass"
    Q_INVOKABLE void openQuickReport1(); // "Scene1"
    Q_INVOKABLE void openToDoList();     // shows the to-do canvas in this scene
    Q_INVOKABLE void openProgress();     // interstitial, then "Progress"
    Q_INVOKABLE void openWorkItems();    // "WorkItems"
    Q_INVOKABLE void openTracking();     // "Tracking", the sleep log
    Q_INVOKABLE void openWeather();      // "Weather", the animated weather readout
    Q_INVOKABLE void openSecondWorkList();
    // Readies the hidden to-do canvas (its boards start, the list is filled and its first rows
    // made) in a quiet moment, so that its first opening shows at once.
    Q_INVOKABLE void prepareToDoList();

signals:
    void changed();

protected:
    void Start() override;
    void Update() override;
};

// The start menu panel: shows the version in its child "Version_Txt"; on the phone the back key
// held quits.
class MainMenuChunk : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QString versionTxt MEMBER versionTxt NOTIFY changed)
    Q_PROPERTY(double version MEMBER version NOTIFY changed)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;

    QString versionTxt = QStringLiteral("Version: ");
    double version = 0;

    // versionTxt followed by version in its shortest form (1.5 → "Version: 1.5").
    QString VersionText() const;

signals:
    void changed();

protected:
    void Start() override;
    void Update() override;
};

// The intro panel: once its animation (the Animator on the same object, state introState) is no
// longer playing, it hides itself and shows the start menu panel.
class IntroChunk : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *mainMenuChunk MEMBER mainMenuChunk NOTIFY changed)
    Q_PROPERTY(QString introState MEMBER introState NOTIFY changed)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;

    QPointer<toolkit::Animator> anim;
    QPointer<QQuickItem> mainMenuChunk;
    QString introState = QStringLiteral("Intro");

    // Ends the intro early (a tap on it).
    Q_INVOKABLE void Skip();

signals:
    void changed();

protected:
    void Start() override;
    void Update() override;
};

} // namespace shell
