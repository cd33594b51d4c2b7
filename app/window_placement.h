#pragma once

class QWindow;

namespace platform {
class PreferenceStore;
}

namespace app {

// Where the window opens: where the last run left it when that still fits a screen, else at a
// phone-like 420 x 860 shrunk to fit the available screen area, centred. Device-independent pixels.
void placeWindow(QWindow &window, const platform::PreferenceStore &prefs);
// Stores the window's size and place for the next start (key "Window_Geometry", "x,y,width,height").
void rememberWindowPlace(const QWindow &window, platform::PreferenceStore &prefs);

} // namespace app
