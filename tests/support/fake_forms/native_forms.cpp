// Forms' windows, the application and the message loop over the fake window system.
#include "native_forms.h"

#include <string>
#include <utility>

#include "application.h"
#include "fake_desktop.h"
#include "fake_state.h"
#include "form.h"

namespace forms::detail {

struct NativeApplication {
  std::string iconResource;
  std::vector<int> iconSizes;
};

// NativeApplication is defined in this source file, so the delete stands here, where the type is
// complete.
void NativeApplicationDeleter::operator()(NativeApplication* native) const { delete native; }

// The first argument is ignored: the record gets no parent, which makes the window the top of its
// own tree.
NativeWidget* CreateFormWindow(const NativeWidget*, FormWindowEvents events) {
  NativeWidget* window = fakeforms::NewWidget(FakeKind::Window, nullptr);
  window->onActivated = std::move(events.onActivated);
  window->onCloseRequest = std::move(events.onCloseRequest);
  return window;
}

void ShowFormWindow(NativeWidget* window) {
  // The flag is set before activation is requested, so the request meets a window that is already
  // shown.
  window->shown = true;
  fakeforms::RequestActivation(window);
}

void HideFormWindow(NativeWidget* window) {
  // Hidden first, so that the window is no longer marked as shown while it is deactivated.
  window->shown = false;
  fakeforms::Deactivate(window);
}

void ActivateFormWindow(NativeWidget* window) { fakeforms::RequestActivation(window); }

// Blocks are counted, so nested ones work: after two calls, one UnblockInput still leaves the
// window blocked.
void BlockInput(NativeWidget* window) { ++window->inputBlocks; }

void UnblockInput(NativeWidget* window) {
  // An unblock without a matching block stays at zero, so it can't cancel a later block.
  if (window->inputBlocks > 0) --window->inputBlocks;
}

// The fake keeps each window's focus widget while the window is inactive, and forgets one
// that is destroyed.
bool ReturnFocus(NativeWidget* window) {
  // False tells the caller that the window has no focus widget to go back to.
  if (window->focus == nullptr) return false;
  fakeforms::GiveFocus(window->focus);
  return true;
}

// The caller owns the object; NativeApplicationDeleter is its matching release.
NativeApplication* StartNativeApplication(int&, char**) { return new NativeApplication; }

std::string ProgramFilePath() { return fakeforms::kProgramPath; }

double ScreenLogicalDpi() { return fakeforms::kScreenDpi; }

void RunBox(const TForm* owner, std::string_view caption, std::string_view text, BoxKind) {
  // Without an owner the box is recorded with a null window. The kind of box is not recorded.
  fakeforms::RunMessageBox(
      {std::string(caption), std::string(text), owner != nullptr ? owner->Widget() : nullptr});
}

bool ProgramIconReadable(std::string_view, int) { return true; }

bool UseProgramIcon(std::string_view, std::span<const int> sizes, std::span<NativeWidget* const>) {
  // Succeeds when at least one size is given; the resource name and the windows play no part.
  return !sizes.empty();
}

void WaitForMessages(std::chrono::milliseconds bound) { fakeforms::HandleMessage(bound); }

void HandleAllWaitingMessages() { fakeforms::ProcessMessages(); }

void FinishOuterLoopPass() {}

}  // namespace forms::detail
