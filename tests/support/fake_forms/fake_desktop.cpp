// The fake window system's widget tree, faces, focus and activation.
#include "fake_desktop.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "backend.h"
#include "fake_state.h"
#include "geometry.h"

namespace fakeforms {
namespace {

using forms::detail::FakeKind;
using forms::detail::FocusPolicy;

// Keeps the fake widgets as a tree of raw pointers and answers from it which window a widget is
// in, how its text measures and where the focus goes. A widget lives from NewWidget to Destroy,
// which also clears what the shared State still holds of it. Focus changes at once, while
// activation waits in the message queue.
constexpr int kPercent = 100;

// The number of characters of UTF-8 text: every byte that does not continue a sequence.
int CharacterCount(std::string_view utf8Text) {
  constexpr unsigned char kContinuationMask = 0xC0;
  constexpr unsigned char kContinuation = 0x80;
  return static_cast<int>(std::count_if(utf8Text.begin(), utf8Text.end(), [](char c) {
    // In "é", the bytes C3 A9, C3 masks to C0 and counts, while A9 masks to 80 and does not, which
    // gives one character.
    return (static_cast<unsigned char>(c) & kContinuationMask) != kContinuation;
  }));
}

void Forget(State& state, NativeWidget* gone) {
  for (NativeWidget* window : state.windows) {
    if (window->focus == gone) window->focus = nullptr;
  }
  std::erase(state.windows, gone);
  if (state.activeWindow == gone) state.activeWindow = nullptr;
  // Queued work may hold the widget's raw pointer, as RequestActivation's does, so it must not run
  // once the widget is deleted.
  std::erase_if(state.queue, [gone](const QueuedWork& work) { return work.target == gone; });
  if (state.messageBox && state.messageBox->owner == gone) state.messageBox->owner = nullptr;
}

}  // namespace

NativeWidget* NewWidget(FakeKind kind, NativeWidget* parent) {
  auto* widget = new NativeWidget(kind);
  switch (kind) {
    case FakeKind::Button:
    case FakeKind::Edit:
    case FakeKind::MaskEdit:
    case FakeKind::ComboBox:
    case FakeKind::RadioItem:
      widget->focusPolicy = FocusPolicy::Tab;
      break;
    case FakeKind::Window:
      Fake().windows.push_back(widget);
      break;
    default:
      break;
  }
  if (parent != nullptr) Attach(widget, parent);
  return widget;
}

void Attach(NativeWidget* child, NativeWidget* parent) {
  // Attaching to the same parent again keeps the child's place among its siblings.
  if (child->parent == parent) return;
  if (child->parent != nullptr) std::erase(child->parent->children, child);
  child->parent = parent;
  if (parent != nullptr) parent->children.push_back(child);
}

// Children go first, from the back. Each nested call erases its widget from this one's children,
// and that is what ends the loop.
void Destroy(NativeWidget* widget) {
  if (widget == nullptr) return;
  while (!widget->children.empty()) Destroy(widget->children.back());
  if (widget->parent != nullptr) std::erase(widget->parent->children, widget);
  Forget(Fake(), widget);
  delete widget;
}

// Climbs to the widget without a parent, whatever its kind, so a detached widget is its own
// window.
NativeWidget* WindowOf(const NativeWidget* widget) {
  auto* walk = const_cast<NativeWidget*>(widget);
  while (walk != nullptr && walk->parent != nullptr) walk = walk->parent;
  return walk;
}

bool IsWithin(const NativeWidget* widget, const NativeWidget* ancestor) {
  for (const NativeWidget* walk = widget; walk != nullptr; walk = walk->parent) {
    if (walk == ancestor) return true;
  }
  return false;
}

int FrameOf(const NativeWidget* widget) {
  if (widget->kind == FakeKind::GroupBox || widget->kind == FakeKind::RadioGroup) {
    return kGroupFrame;
  }
  if (widget->kind == FakeKind::Panel && widget->bevel != 0) return kBevelWidth;
  return 0;
}

forms::TFont FaceOf(const NativeWidget* widget) {
  for (const NativeWidget* walk = widget; walk != nullptr; walk = walk->parent) {
    if (walk->font) return *walk->font;
  }
  return forms::TFont{};
}

int LineHeight(const forms::TFont& face) {
  return forms::detail::ScalePixels(std::abs(face.Height), forms::detail::CurrentScaleFactor());
}

int TextWidth(std::string_view utf8Text, const forms::TFont& face, int stretch) {
  // Divides once, at the end, so that only one rounding occurs: 5 characters at line height 20 and
  // stretch 80 give 5 * 20 * 50 * 80 / 10000 = 40.
  return CharacterCount(utf8Text) * LineHeight(face) * kCharWidthPercentOfHeight * stretch /
         (kPercent * kPercent);
}

NativeWidget* ActiveWindow() { return Fake().activeWindow; }

void RequestActivation(NativeWidget* window) {
  Queue(window, [window] {
    // Checked when the message runs, since the window may have been hidden after the request.
    if (!window->shown) return;
    Fake().activeWindow = window;
    if (window->onActivated) window->onActivated();
  });
}

void Deactivate(NativeWidget* window) {
  if (Fake().activeWindow == window) Fake().activeWindow = nullptr;
}

void GiveFocus(NativeWidget* widget) {
  NativeWidget* window = WindowOf(widget);
  window->focus = widget;
  // A masked box that takes the focus other than by the mouse starts typing at its start.
  if (widget->kind == FakeKind::MaskEdit) {
    widget->cursor = 0;
    widget->selectionStart.reset();
  }
}

NativeWidget* NextTabStop(NativeWidget* window, const NativeWidget* widget, bool forward) {
  if (!window->nextTabStop) return nullptr;  // a window the layer gave no order
  return window->nextTabStop(
      [widget](const NativeWidget* candidate) {
        // A candidate matches when it holds the widget, so focus on an inner widget counts as
        // being at the tab stop around it. Without a widget nothing matches.
        return widget != nullptr && IsWithin(widget, candidate);
      },
      !forward);
}

void MoveFocus(NativeWidget* window, bool forward) {
  // With no next stop the focus stays where it is.
  if (NativeWidget* next = NextTabStop(window, window->focus, forward)) GiveFocus(next);
}

}  // namespace fakeforms
