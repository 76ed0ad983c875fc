// The application's platform side over Win32: the common controls, the layer's window
// classes and the keyboard's navigation keys made ready; what the system tells of the program
// and the screen; the error box; the program's icon.
#include "application.h"
#include "dpi.h"
#include "keyboard.h"
#include "message_loop.h"
#include "native_forms.h"
#include "native_window.h"
#include "wide_text.h"
#include "win32_application.h"
#include "window_classes.h"

namespace forms::detail {
namespace {

constexpr DWORD kModulePathLimit = 32768;

HICON LoadProgramIcon(std::string_view resource, int size) {
  const std::wstring name = Widen(resource);
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), name.c_str(), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace

NativeApplication* StartNativeApplication(int&, char**) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
  InitCommonControlsEx(&controls);
  RegisterLayerClasses();
  SetMessageFilter(&HandleNavigationKey);
  return new NativeApplication{};
}

void NativeApplicationDeleter::operator()(NativeApplication* native) const {
  SetMessageFilter(nullptr);
  delete native;
}

std::string ProgramFilePath() {
  std::wstring path(kModulePathLimit, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), kModulePathLimit);
  path.resize(length);
  return Narrow(path);
}

double ScreenLogicalDpi() { return ScreenDpi(); }

void RunBox(const TForm* owner, std::string_view caption, std::string_view text, BoxKind kind) {
  const std::wstring message = Widen(text);
  const std::wstring title = Widen(caption);
  // Timers go on ticking while the box runs its own message loop.
  const ForeignLoopScope timers;
  MessageBoxW(owner != nullptr ? owner->Widget()->Handle() : nullptr, message.c_str(),
              title.c_str(), kind == BoxKind::Error ? MB_OK | MB_ICONERROR : MB_OK);
}

bool ProgramIconReadable(std::string_view resource, int size) {
  HICON icon = LoadProgramIcon(resource, size);
  if (icon == nullptr) return false;
  DestroyIcon(icon);
  return true;
}

// Each window takes the icon in the system's two sizes (title bar, task bar); windows made
// later show their class's icon, the program's own.
bool UseProgramIcon(std::string_view resource, std::span<const int>,
                    std::span<NativeWidget* const> windows) {
  HICON large = LoadProgramIcon(resource, GetSystemMetrics(SM_CXICON));
  HICON small = LoadProgramIcon(resource, GetSystemMetrics(SM_CXSMICON));
  if (large == nullptr || small == nullptr) return false;
  for (NativeWidget* window : windows) {
    SendMessageW(window->Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
    SendMessageW(window->Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  }
  return true;
}

}  // namespace forms::detail
