// The application object over the Win32 message loop: the error box, the icon.
#include "application.h"

#include "backend.h"
#include "dpi.h"
#include "geometry.h"
#include "keyboard.h"
#include "message_loop.h"
#include "native_window.h"
#include "wide_text.h"
#include "win32_application.h"
#include "window_classes.h"

namespace forms {
namespace {

constexpr DWORD kModulePathLimit = 32768;

std::string ProgramPath() {
  std::wstring path(kModulePathLimit, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), kModulePathLimit);
  path.resize(length);
  return detail::Narrow(path);
}

HICON LoadProgramIcon(const std::wstring& name, int size) {
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), name.c_str(), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace

void detail::WakeEventLoop() { WakeMessageLoop(); }

void detail::HandleWaitingMessages() { ProcessWaitingWindowMessages(); }

TApplication::TApplication(int& argc, char** argv)
    : TComponent(nullptr), native_(std::make_unique<detail::NativeApplication>()) {
  detail::SetCurrentApplication(this);
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
  InitCommonControlsEx(&controls);
  detail::RegisterLayerClasses();
  detail::SetMessageFilter(&detail::HandleNavigationKey);
  title_ = ApplicationTitleFromPath(ProgramPath());
  if (title_.empty() && argc > 0) title_ = ApplicationTitleFromPath(argv[0]);
  scaleFactor_ = detail::ScaleFactorForDpi(detail::ScreenDpi());
}

TApplication::~TApplication() {
  DestroyComponents();
  detail::SetMessageFilter(nullptr);
  native_.reset();
  if (Application() == this) detail::SetCurrentApplication(nullptr);
}

void TApplication::Run() {
  terminated_ = false;
  if (mainForm_ == nullptr) return;
  mainForm_->Show();
  // The window system activates the window after this; the first showing activates the form
  // either way, also where the program may not take the foreground.
  Activate(mainForm_);
  while (!terminated_) HandleMessage();
}

void TApplication::ProcessMessages() { detail::ProcessWaitingMessages(); }

void TApplication::HandleMessage() { detail::WaitAndHandleMessage(); }

void TApplication::ShowException(const std::exception& error) {
  HWND owner = activeForm_ != nullptr ? activeForm_->Widget()->Handle() : nullptr;
  const std::wstring text = detail::Widen(error.what());
  const std::wstring caption = detail::Widen(title_);
  // Timers go on ticking while the box runs its own message loop.
  const detail::ForeignLoopScope timers;
  MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

bool TApplication::SetIcon(std::string_view resource, std::span<const int> sizes) {
  const std::wstring name = detail::Widen(resource);
  for (const int size : sizes) {
    HICON icon = LoadProgramIcon(name, size);
    if (icon == nullptr) return false;
    DestroyIcon(icon);
  }
  // The title bar and the task bar take the icon in the system's two sizes.
  HICON large = LoadProgramIcon(name, GetSystemMetrics(SM_CXICON));
  HICON small = LoadProgramIcon(name, GetSystemMetrics(SM_CXSMICON));
  if (large == nullptr || small == nullptr) return false;
  for (TForm* form : forms_) {
    HWND window = form->Widget()->Handle();
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  }
  return true;
}

}  // namespace forms
