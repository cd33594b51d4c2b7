#pragma once

#include <optional>

#include <QList>
#include <QRect>
#include <QString>

class QWindow;

namespace platform {
class PreferenceStore;
}

namespace app {

// Where the window opens: where the last run at the same scale left it, moved and shrunk as needed
// to lie wholly within one screen's available area; else at a phone-like 420 x 860 shrunk to fit,
// centred on the first screen. All in device-independent pixels.
void placeWindow(QWindow &window, const platform::PreferenceStore &prefs);
// Stores the window's size and place for the next start at the same scale ("x,y,width,height").
void rememberWindowPlace(const QWindow &window, platform::PreferenceStore &prefs);

// The window's place for a stored one (if any) on screens with these available areas, the first
// being the primary screen.
QRect ChooseWindowPlace(const std::optional<QRect> &stored, const QList<QRect> &areas);
// The preference key of the window's place at a device pixel ratio: "Window_Geometry" at 1, with
// the scale after it otherwise ("Window_Geometry@2x"), so that a run at one scale never shrinks
// the window of a run at another.
QString GeometryKey(double scale);

} // namespace app
