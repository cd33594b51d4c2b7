// The splash scene's timer that opens the start scene.
#include "shell/load_scene.h"

#include "toolkit/scene_manager.h"

namespace shell {

void LoadScene::Start() {
    Invoke([] { toolkit::SceneManager::LoadScene(1); }, kSplashSeconds);
}

} // namespace shell
