/*
 * Polls for the back key on each update and emits leaving() before asking for the "Start" scene.
 */
#include "weather/weather_scene.h"

#include "shell/util.h"
#include "toolkit/scene_manager.h"

namespace Gravelmoor {

void WeatherScene::BackToStart() {
    emit leaving();
    toolkit::SceneManager::LoadScene(QStringLiteral("Start"));
}

void WeatherScene::Update() {
    if (shell::Util::BackButton())
        BackToStart();
}

} // namespace Gravelmoor
