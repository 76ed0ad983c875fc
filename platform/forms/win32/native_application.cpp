// The application's platform state over Win32: the common controls, the layer's window
// classes, the keyboard's navigation keys; what the system tells of the program and the screen.
#include "application.h"
#include "dpi.h"
#include "keyboard.h"
#include "message_loop.h"
#include "native_forms.h"
#include "wide_text.h"
#include "win32_application.h"
#include "window_classes.h"

namespace forms::detail {
namespace {

constexpr DWORD kModulePathLimit = 32768;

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

}  // namespace forms::detail
