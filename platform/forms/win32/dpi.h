// The pixel density the layer scales the designs to (designs are drawn at 120 per inch).
#pragma once

#include "win32_api.h"

namespace forms::detail {

// The DPI of the monitor the window is on (Windows 10), or of the screen.
int WindowDpi(HWND window);
// The DPI of the primary screen, for what is laid out before it has a window.
int ScreenDpi();

}  // namespace forms::detail
