/*
 * Finds the pixel density of a window through GetDpiForWindow, and falls back to the screen's
 * device context when that function is missing, the window is null or the answer is 0.
 */
#include "dpi.h"

namespace forms::detail {
namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Present from Windows 10, version 1607; looked up so that older systems still start.
GetDpiForWindowFunction DpiForWindowFunction() {
  // Looked up once, on the first call; a null result is kept too.
  static const auto function = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  return function;
}

}  // namespace

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

int WindowDpi(HWND window) {
  if (const GetDpiForWindowFunction function = DpiForWindowFunction(); function && window) {
    if (const UINT dpi = function(window); dpi != 0) return static_cast<int>(dpi);
  }
  return ScreenDpi();
}

}  // namespace forms::detail
