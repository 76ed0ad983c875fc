// Controls over their windows: construction, fonts, painting, the keyboard's tab chain.
#include "control.h"

#include <algorithm>

#include "frames.h"
#include "gdi_cache.h"
#include "layer_windows.h"

namespace forms {
namespace {

// A message number of the application's range that nothing in the program posts.
constexpr UINT kNeverPostedMessage = WM_APP + 0x3FFF;

}  // namespace

TControl::TControl(TWinControl* parent, detail::NativeWidget* widget, bool tabStop)
    : TComponent(parent), parent_(parent), widget_(widget) {
  focusable_ = true;
  tabStop_ = tabStop;
  if (parent_ != nullptr) {
    // Controls are made inside their parent; one made elsewhere (parked) moves into it.
    HWND parentWindow = parent_->Widget()->Handle();
    if (GetParent(widget_->Handle()) != parentWindow) SetParent(widget_->Handle(), parentWindow);
    // A group box behind the parent's controls stays below each new one.
    detail::FitGroupBox(parent_->Widget());
    parent_->AddChild(this);
    ApplyWidgetFont();
    ShowWindow(widget_->Handle(), SW_SHOWNA);
  }
  ApplyTabStop();
}

TControl::TControl(TComponent* owner, detail::NativeWidget* widget)
    : TComponent(owner), widget_(widget) {
  focusable_ = true;
}

void TControl::ApplyFont() {
  ApplyWidgetFont();
  widget_->textColour = detail::ToColorRef(Font().Color);
  InvalidateRect(widget_->Handle(), nullptr, TRUE);
  // Windows do not pass their font on: children without a font of their own take it here.
  if (const auto* container = dynamic_cast<const TWinControl*>(this)) {
    for (TControl* child : container->children_) {
      if (!child->ownFont_) child->ApplyFont();
    }
  }
}

void TControl::ApplyWidgetFont() {
  widget_->font = detail::FontFor(Font(), detail::CurrentDpi(), fontStretch_);
  SendMessageW(widget_->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(widget_->font), TRUE);
  for (const auto& part : widget_->parts) {
    SendMessageW(part->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(widget_->font), TRUE);
  }
}

void TControl::Repaint() {
  HWND window = widget_->Handle();
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // What else waits to be painted in the window (a message line given its text just before)
  // is painted now too, so that the screen holds one state while the caller sleeps.
  RedrawWindow(GetAncestor(window, GA_ROOT), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  // The drawing reaches the screen now, not when the loop next runs: a caller may sleep
  // (the 300 ms signals). GDI batches its calls, and Wine hands a window's new pixels to the
  // display only when the thread finds no message in its queue (measured: with a paint or
  // any message waiting, the red signal never showed). A look for a message that is never
  // posted finds none, whatever waits, and removes nothing.
  GdiFlush();
  MSG none{};
  PeekMessageW(&none, nullptr, kNeverPostedMessage, kNeverPostedMessage, PM_NOREMOVE | PM_NOYIELD);
}

void TWinControl::ApplyTabOrder() {
  // The keyboard asks the form each time: which controls can take the focus, and which button
  // of a radio group is the group's, changes while the form is shown.
  widget_->nextTabStop = [this](HWND from, bool backward) -> HWND {
    std::vector<TControl*> controls;
    CollectTabChain(controls);
    std::vector<HWND> targets;
    for (const TControl* control : controls) {
      const detail::NativeWidget* target = control->FocusTarget();
      if (control->TabStop() && target != nullptr) targets.push_back(target->Handle());
    }
    const auto count = static_cast<std::ptrdiff_t>(targets.size());
    std::ptrdiff_t at = backward ? 0 : -1;  // before the first (after the last) without from
    for (std::ptrdiff_t i = 0; i < count; ++i) {
      HWND target = targets[static_cast<std::size_t>(i)];
      if (from != nullptr && (target == from || IsChild(target, from))) at = i;
    }
    // One round at most: the first one after from that can take the focus.
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
      const std::ptrdiff_t next = ((at + (backward ? -step : step)) % count + count) % count;
      HWND target = targets[static_cast<std::size_t>(next)];
      if (IsWindowEnabled(target) && IsWindowVisible(target)) return target;
    }
    return nullptr;
  };
}

}  // namespace forms
