#pragma once

#include <QColor>

#include "shell/palette.h"

namespace shell {

// Text settings of the settings board, read by the note editor and the on-screen log. The settings
// board writes them when it starts and when the user changes them.
struct DisplaySettings {
    static inline int FontSize = 11; // pixels
    static inline QColor FontColor = Palette::white();
};

} // namespace shell
