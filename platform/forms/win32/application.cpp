#include "application.h"

#include <cmath>

#include "dpi.h"
#include "keyboard.h"
#include "layer_windows.h"
#include "message_loop.h"
#include "wide_text.h"
#include "window_classes.h"

namespace forms {
namespace {

constexpr double kDesignDpi = 120.0;
constexpr const char* kUnknownErrorText = "Неизвестная ошибка";
constexpr DWORD kModulePathLimit = 32768;
constexpr std::string_view kResourcePrefix = ":/";

TApplication* g_application = nullptr;

std::string ProgramPath() {
  std::wstring path(kModulePathLimit, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), kModulePathLimit);
  path.resize(length);
  return detail::Narrow(path);
}

// Resource names are the resource paths of the Qt build without their ":/".
std::wstring ResourceName(std::string_view path) {
  if (path.starts_with(kResourcePrefix)) path.remove_prefix(kResourcePrefix.size());
  return detail::Widen(path);
}

}  // namespace

TApplication* Application() { return g_application; }

std::string ApplicationTitleFromPath(std::string_view program_path) {
  std::wstring name = detail::Widen(program_path);
  if (const auto slash = name.find_last_of(L"\\/"); slash != std::wstring::npos) {
    name.erase(0, slash + 1);
  }
  if (const auto dot = name.find(L'.'); dot != std::wstring::npos) name.resize(dot);
  if (name.empty()) return {};
  const std::size_t first = IS_HIGH_SURROGATE(name[0]) && name.size() > 1 ? 2 : 1;
  if (name.size() > first) {
    CharLowerBuffW(name.data() + first, static_cast<DWORD>(name.size() - first));
  }
  return detail::Narrow(name);
}

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr) {
  g_application = this;
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
  InitCommonControlsEx(&controls);
  detail::RegisterLayerClasses();
  detail::SetMessageFilter(&detail::HandleNavigationKey);
  title_ = ApplicationTitleFromPath(ProgramPath());
  if (title_.empty() && argc > 0) title_ = ApplicationTitleFromPath(argv[0]);
  scale_factor_ = detail::ScreenDpi() / kDesignDpi;
}

TApplication::~TApplication() {
  DestroyComponents();
  detail::SetMessageFilter(nullptr);
  if (g_application == this) g_application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::Run() {
  terminated_ = false;
  if (main_form_ == nullptr) return;
  main_form_->Show();
  // The window system activates a shown window only when the program may take the
  // foreground; the first showing activates the form either way.
  Activate(main_form_);
  while (!terminated_) HandleMessage();
}

void TApplication::ProcessMessages() { detail::ProcessWaitingMessages(); }

void TApplication::HandleMessage() { detail::WaitAndHandleMessage(); }

void TApplication::Terminate() {
  terminated_ = true;
  detail::WakeMessageLoop();
}

void TApplication::ShowException(const std::exception& error) {
  HWND owner = active_form_ != nullptr ? active_form_->Widget()->Handle() : nullptr;
  const std::wstring text = detail::Widen(error.what());
  const std::wstring caption = detail::Widen(title_);
  // Timers go on ticking while the box runs its own message loop.
  const detail::ForeignLoopScope timers;
  MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

void TApplication::SetTitle(std::string_view title) { title_ = std::string(title); }

bool TApplication::SetIcon(std::string_view resource_path) {
  const std::wstring name = ResourceName(resource_path);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const auto load = [&](int width, int height) {
    return static_cast<HICON>(
        LoadImageW(instance, name.c_str(), IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
  };
  HICON large = load(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
  HICON small = load(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
  if (large == nullptr || small == nullptr) return false;
  for (TForm* form : forms_) {
    HWND window = form->Widget()->Handle();
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  }
  return true;
}

int TApplication::Scale(int design_pixels) const {
  return static_cast<int>(std::lround(design_pixels * scale_factor_));
}

void TApplication::RunHandler(const TNotifyEvent& handler, TObject* sender) {
  if (!handler) return;
  // A copy, so that a handler may assign a new handler to its own event.
  const TNotifyEvent call = handler;
  try {
    call(sender);
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowException(Exception(kUnknownErrorText));
  }
}

void TApplication::Activate(TForm* form) {
  if (active_form_ == form) return;
  active_form_ = form;
  RunHandler(form->OnActivate, form);
}

TForm* TApplication::TopModalForm() const {
  return modal_forms_.empty() ? nullptr : modal_forms_.back();
}

}  // namespace forms
