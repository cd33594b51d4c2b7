// Small behaviours of the scenes: deferred destroy, scene back keys and menu actions.
#include "shell/scene_scripts.h"

#include "shell/ads.h"
#include "toolkit/input.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

using toolkit::SceneManager;

namespace shell {

void DestroySoon(QQuickItem *item) {
    if (!item)
        return;
    toolkit::Objects::setActive(item, false);
    // The item is also the context object of the queued call, so Qt drops the call if the item is
    // deleted first.
    QMetaObject::invokeMethod(
        item, [item] { toolkit::Objects::destroy(item); }, Qt::QueuedConnection);
}

void CalenderOpen::openmyCalender() {
    toolkit::Objects::setActive(mycalender, true);
}

void ControlCalender::OnclickGoStart() {
    SceneManager::LoadScene(QStringLiteral("Start"));
    DestroySoon(item());
}

void Progress::Start() {
    Ads::Request();
}

void Progress::openStart() {
    Ads::Show();
    SceneManager::LoadScene(QStringLiteral("Start"));
}

// The QPointer clears itself when the kept object is destroyed, so the next copy to awake then
// takes its place. Checking against this keeps a repeated call from destroying the kept copy.
void KeepNotification::Awake() {
    if (!instance) {
        instance = this;
        SceneManager::DontDestroyOnLoad(item());
        return;
    }
    if (instance != this)
        DestroySoon(item());
}

void SceneBack::Start() {
    if (requestAdvert)
        Ads::Request();
}

void SceneBack::Update() {
    if (toolkit::Input::GetKeyDown(Qt::Key_Escape))
        GoBack();
}

// Both the back key and a back button end here, so the optional advert is shown before the scene
// load in either case.
void SceneBack::GoBack() {
    if (showAdvert)
        Ads::Show();
    SceneManager::LoadScene(QStringLiteral("Start"));
}

} // namespace shell
