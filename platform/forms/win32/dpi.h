// The pixel density the layer scales the designs to (designs are drawn at 120 per inch).
#pragma once

#include "win32_api.h"

namespace forms::detail {

// The DPI of the screen as the program started: the program is system DPI aware (its
// manifest), so every window is laid out at it and the system scales a window that a monitor
// of another DPI shows.
int ScreenDpi();

}  // namespace forms::detail
