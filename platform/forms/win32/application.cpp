// The application object's error box and icon over Win32.
#include "application.h"

#include "message_loop.h"
#include "native_window.h"
#include "wide_text.h"

namespace forms {
namespace {

HICON LoadProgramIcon(const std::wstring& name, int size) {
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), name.c_str(), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace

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
