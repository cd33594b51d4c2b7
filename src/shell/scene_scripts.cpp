#include "shell/scene_scripts.h"

#include "shell/ads.h"
#include "toolkit/input.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

using toolkit::SceneManager;

namespace shell {

void CalenderOpen::openmyCalender() {
    toolkit::Objects::setActive(mycalender, true);
}

void ControlCalender::OnclickGoStart() {
    SceneManager::LoadScene(QStringLiteral("Start"));
    toolkit::Objects::destroy(item());
}

void Progress::Start() {
    Ads::Request();
}

void Progress::openStart() {
    Ads::Show();
    SceneManager::LoadScene(QStringLiteral("Start"));
}

void KeepNotification::Awake() {
    if (!instance) {
        instance = this;
        SceneManager::DontDestroyOnLoad(item());
        return;
    }
    if (instance == this)
        return;
    // Destroyed once the scene has finished building: deleting it in the middle of its own
    // creation would pull it from under the QML engine.
    QQuickItem *copy = item();
    toolkit::Objects::setActive(copy, false);
    QMetaObject::invokeMethod(
        copy, [copy] { toolkit::Objects::destroy(copy); }, Qt::QueuedConnection);
}

void SceneBack::Start() {
    if (requestAdvert)
        Ads::Request();
}

void SceneBack::Update() {
    if (toolkit::Input::GetKeyDown(Qt::Key_Escape))
        GoBack();
}

void SceneBack::GoBack() {
    if (showAdvert)
        Ads::Show();
    SceneManager::LoadScene(QStringLiteral("Start"));
}

} // namespace shell
