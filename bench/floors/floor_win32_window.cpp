// The Windows build's floor of start-up, CPU until the window maps and memory: an empty Win32
// window of the main window's size, scaled as the window layer scales the design, and its
// message loop; nothing else.
#include <windows.h>

namespace {

constexpr int kDesignWidth = 649;
constexpr int kDesignHeight = 538;
constexpr int kDesignDpi = 120;
constexpr DWORD kFixedFrame = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
const wchar_t* const kClassName = L"FloorWin32Window";

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int Scaled(int design, int dpi) { return MulDiv(design, dpi, kDesignDpi); }

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);

  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  RECT bounds{0, 0, Scaled(kDesignWidth, dpi), Scaled(kDesignHeight, dpi)};
  AdjustWindowRectEx(&bounds, kFixedFrame, FALSE, 0);
  HWND window = CreateWindowExW(0, kClassName, L"empty Win32 window", kFixedFrame, CW_USEDEFAULT,
                                CW_USEDEFAULT, bounds.right - bounds.left,
                                bounds.bottom - bounds.top, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  ShowWindow(window, show);
  UpdateWindow(window);

  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
