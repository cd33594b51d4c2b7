#pragma once

namespace app {

// Tells the scene manager the scenes of the app in their order (0 is the splash, 1 "Start") and
// the template folders of every subsystem.
void registerScenes();

} // namespace app
