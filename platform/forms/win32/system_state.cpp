#include "system_state.h"

#include "gdi_cache.h"
#include "layer_windows.h"

namespace forms::detail {
namespace {

constexpr UINT kRenewMessage = WM_APP + 2;

int generation = 0;
// The number of changes heard: only the message posted for the last of them renews, so that a
// change told to every form renews once, and a form that goes before its message loses nothing.
WPARAM changesHeard = 0;

// The colours a control was given, as the system has them now: a system colour's brush may
// be a new object after the change (Wine deletes the old one; Windows keeps its handle).
void TakeColoursAnew(NativeWidget& widget) {
  TakeBackground(&widget, widget.background);
  if (widget.fillBrush != nullptr) widget.fillBrush = BrushFor(widget.fillColour);
}

}  // namespace

int SystemStateGeneration() { return generation; }

bool ChangesSystemState(UINT message) {
  return message == WM_SYSCOLORCHANGE || message == WM_SETTINGCHANGE || message == WM_DPICHANGED;
}

void RequestSystemStateRenewal(HWND form) {
  ++changesHeard;
  // Without a queue to post to, the renewal cannot wait for the other windows.
  if (PostMessageW(form, kRenewMessage, changesHeard, 0) == FALSE) RenewSystemState();
}

bool IsRenewalMessage(UINT message, WPARAM wParam) {
  return message == kRenewMessage && wParam == changesHeard;
}

void RenewSystemState() {
  ++generation;
  const std::vector<HFONT> oldFonts = ForgetFonts();
  NativeWidget::ForEach([](NativeWidget& widget) {
    TakeColoursAnew(widget);
    GiveDesignFont(&widget);
  });
  // No window shows an old font any more.
  for (HFONT font : oldFonts) DeleteObject(font);
  NativeWidget::ForEach([](NativeWidget& widget) {
    if (widget.Pending() != nullptr || GetAncestor(widget.Handle(), GA_ROOT) != widget.Handle()) {
      return;
    }
    RedrawWindow(widget.Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  });
}

}  // namespace forms::detail
