// The start menu's button actions and its back key (interstitial, then quit).
#include "shell/start_menu.h"

#include <QLocale>

#include "platform/platform.h"
#include "shell/ads.h"
#include "shell/util.h"
#include "toolkit/animator.h"
#include "toolkit/engine.h"
#include "toolkit/input.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

using toolkit::Log;
using toolkit::Objects;
using toolkit::SceneManager;

namespace shell {

// Does nothing when there is no platform instance.
static void quitApp() {
    if (auto *p = platform::Platform::instance())
        p->quit();
}

void SceneOpen::Start() {
    Ads::Request();
}

void SceneOpen::Update() {
    if (toolkit::Input::GetKeyDown(Qt::Key_Escape)) {
        Ads::Show();
        quitApp();
    }
}

void SceneOpen::openReportScene() {
    SceneManager::LoadScene(QStringLiteral("MYReport"));
}
void SceneOpen::openQuickReport() {
    SceneManager::LoadScene(QStringLiteral("Compass"));
}
void SceneOpen::openQuickReport1() {
    SceneManager::LoadScene(QStringLiteral("Scene1"));
}
void SceneOpen::openWorkItems() {
    SceneManager::LoadScene(QStringLiteral("WorkItems"));
}
void SceneOpen::openTracking() {
    SceneManager::LoadScene(QStringLiteral("Tracking"));
}
void SceneOpen::openWeather() {
    SceneManager::LoadScene(QStringLiteral("Weather"));
}

// The list and the menu are objects of the same loaded scene, so this swaps which one is active
// instead of loading a scene.
void SceneOpen::openToDoList() {
    Objects::setActive(todolistcanvas, true);
    Objects::setActive(canvas, false);
}

void SceneOpen::prepareToDoList() {
    if (auto *engine = toolkit::Engine::instance())
        engine->startAhead(todolistcanvas);
}

// Uses the interstitial asked for in Start; no new request is made here.
void SceneOpen::openProgress() {
    Ads::Show();
    SceneManager::LoadScene(QStringLiteral("Progress"));
}

void SceneOpen::openSecondWorkList() {
    Objects::setActive(secondWorkListPanel, true);
    Objects::setActive(mainMenuPanel, false);
}

// The C locale keeps the decimal point whatever the device's language, and the shortest form
// writes only the digits needed to read the same number back: 2.5 gives "2.5", without trailing
// zeros.
QString MainMenuChunk::VersionText() const {
    return versionTxt + QLocale::c().toString(version, 'g', QLocale::FloatingPointShortest);
}

// The label is looked up by name below this object, so renaming it in the scene leaves the version
// unset and logs an error.
void MainMenuChunk::Start() {
    QQuickItem *label = Objects::findBelow(item(), QStringLiteral("Version_Txt"));
    if (!label) {
        Log::error(QStringLiteral("Not found Version_Txt"));
        return;
    }
    label->setProperty("text", VersionText());
}

void MainMenuChunk::Update() {
    if (Util::isRunningOnAndroid() && toolkit::Input::GetKey(Qt::Key_Escape))
        quitApp();
}

// An animation that is already running is left alone, so it does not start over.
void IntroChunk::Start() {
    anim = toolkit::getComponent<toolkit::Animator>(item());
    if (anim && !anim->isPlaying())
        anim->Play(introState);
}

// Waits for the animation by checking it each update, then hides the intro and shows the main
// menu. With no animator on the object, the first update goes straight to the menu.
void IntroChunk::Update() {
    if (anim && anim->isPlaying())
        return;
    Objects::setActive(item(), false);
    Objects::setActive(mainMenuChunk, true);
}

// Only stops the animation; the change to the main menu is left to Update, which makes it once the
// animator no longer reports playing.
void IntroChunk::Skip() {
    if (anim)
        anim->Stop();
}

} // namespace shell
