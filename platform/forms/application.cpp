// The platform-free part of the application object: start, the run loop and its end, forms,
// activation, handlers.
#include "application.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "backend.h"
#include "geometry.h"
#include "native_forms.h"

namespace forms {
namespace {

constexpr const char* kUnknownErrorText = "Неизвестная ошибка";
// The longest one wait of a loop lasts without a message, so that a state change whose
// wake-up went astray is still seen.
constexpr auto kLongestWait = std::chrono::milliseconds{1000};

TApplication* currentApplication = nullptr;

}  // namespace

TApplication* Application() { return currentApplication; }

namespace detail {

void SetCurrentApplication(TApplication* application) { currentApplication = application; }

double CurrentScaleFactor() {
  return currentApplication != nullptr ? currentApplication->ScaleFactor() : 1.0;
}

}  // namespace detail

TApplication::TApplication(int& argc, char** argv)
    : TComponent(nullptr), native_(detail::StartNativeApplication(argc, argv)) {
  detail::SetCurrentApplication(this);
  title_ = ApplicationTitleFromPath(detail::ProgramFilePath());
  if (title_.empty() && argc > 0) title_ = ApplicationTitleFromPath(argv[0]);
  scaleFactor_ = detail::ScaleFactorForDpi(detail::ScreenLogicalDpi());
}

TApplication::~TApplication() {
  // The forms go while the platform's application is still there.
  DestroyComponents();
  native_.reset();
  if (Application() == this) detail::SetCurrentApplication(nullptr);
}

void TApplication::Initialize() {}

void TApplication::Run() {
  terminated_ = false;
  if (mainForm_ == nullptr) return;
  mainForm_->Show();
  // Without a window manager, or where the program may not take the foreground, the window
  // system does not activate a shown window: the first showing activates the form itself.
  Activate(mainForm_);
  while (!terminated_) {
    HandleMessage();
    detail::FinishOuterLoopPass();
  }
}

void TApplication::ProcessMessages() { detail::HandleAllWaitingMessages(); }

void TApplication::HandleMessage() { detail::WaitForMessages(kLongestWait); }

void TApplication::ShowException(const std::exception& error) {
  // Like ShowMessage's box, the error box belongs to the active form.
  detail::RunBox(activeForm_, title_, error.what(), detail::BoxKind::Error);
}

bool TApplication::SetIcon(std::string_view resource, std::span<const int> sizes) {
  // Every size is read before the icon changes, so that a missing one leaves it as it was.
  if (sizes.empty()) return false;
  for (const int size : sizes) {
    if (!detail::ProgramIconReadable(resource, size)) return false;
  }
  std::vector<detail::NativeWidget*> windows;
  windows.reserve(forms_.size());
  for (const TForm* form : forms_) windows.push_back(form->Widget());
  return detail::UseProgramIcon(resource, sizes, windows);
}

void TApplication::SetTitle(std::string_view title) { title_ = std::string(title); }

int TApplication::Scale(int designPixels) const {
  return detail::ScalePixels(designPixels, scaleFactor_);
}

// An empty handler does nothing. Exceptions are caught here, so one thrown by an event handler
// ends in ShowException and does not unwind into the code that raised the event.
void TApplication::RunHandler(const TNotifyEvent& handler, TObject* sender) {
  if (!handler) return;
  // A copy, so that a handler may assign a new handler to its own event.
  const TNotifyEvent call = handler;
  try {
    call(sender);
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    // Something thrown that is not a std::exception carries no message to show, so a fixed text
    // stands in for it.
    ShowException(Exception(kUnknownErrorText));
  }
}

void TApplication::RegisterForm(TForm* form) { forms_.push_back(form); }

// Drops each pointer to the form held here, so none dangles once the form is gone. With mainForm_
// null again, the next CreateForm makes its form the main one.
void TApplication::UnregisterForm(TForm* form) {
  std::erase(forms_, form);
  std::erase(modalForms_, form);
  if (activeForm_ == form) activeForm_ = nullptr;
  if (mainForm_ == form) mainForm_ = nullptr;
}

bool TApplication::HasForm(const TForm* form) const {
  return form != nullptr && std::find(forms_.begin(), forms_.end(), form) != forms_.end();
}

void TApplication::Activate(TForm* form) {
  if (activeForm_ == form) return;
  // Set before the handler runs: an OnActivate that activates the same form again then returns at
  // the check above instead of recursing.
  activeForm_ = form;
  RunHandler(form->OnActivate, form);
}

// ShowModal passes nullptr here first, so that the Activate after it gets past its check and runs
// OnActivate.
void TApplication::ReturnFocusTo(TForm* form) { activeForm_ = form; }

void TApplication::FormHidden(TForm* form) {
  if (activeForm_ == form) activeForm_ = nullptr;
}

void TApplication::EnterModal(TForm* form) { modalForms_.push_back(form); }

// Removes by value, not from the end, so the order of leaving need not mirror the order of
// entering.
void TApplication::LeaveModal(TForm* form) { std::erase(modalForms_, form); }

TForm* TApplication::TopModalForm() const {
  return modalForms_.empty() ? nullptr : modalForms_.back();
}

void TApplication::Terminate() {
  terminated_ = true;
  detail::WakeEventLoop();
}

}  // namespace forms
