// A control's own window: taken into its parent, its font and text colour, painted at once.
#include "frames.h"
#include "gdi_cache.h"
#include "layer_windows.h"
#include "native_controls.h"
#include "system_state.h"

namespace forms::detail {
namespace {

// A message number of the application's range that nothing in the program posts.
constexpr UINT kNeverPostedMessage = WM_APP + 0x3FFF;

}  // namespace

// Any window can hold the focus.
bool CanTakeFocus(const NativeWidget*) { return true; }

void TakeIntoParent(NativeWidget* widget, NativeWidget* parent) {
  // Controls are made inside their parent; one made elsewhere (parked) moves into it. A group
  // box stays below the controls of its frame and follows its frame's size by itself
  // (WM_SIZE): nothing to refit per control.
  if (widget->Pending() != nullptr) {
    widget->SetParent(parent);
    // Into a form on the screen, the window is made and seen at once.
    if (InShownForm(widget)) widget->Handle();
    return;
  }
  const bool moves = widget->Parent() != parent;
  widget->SetParent(parent);
  if (moves) ::SetParent(widget->Handle(), parent->Handle());
}

// Windows do not pass a font on: the parent's is given to each child as to any other.
void ApplyNativeFont(NativeWidget* widget, const TFont& font, FontSource, int stretch) {
  widget->designFont = font;
  widget->fontStretch = stretch;
  GiveDesignFont(widget);
}

void GiveDesignFont(NativeWidget* widget) {
  if (!widget->designFont) return;
  HFONT face = FontFor(*widget->designFont, CurrentDpi(), widget->fontStretch);
  const COLORREF colour = ToColorRef(widget->designFont->Color);
  // A container passes its font on to every child at each change: most arrive unchanged.
  if (face == widget->font && widget->textColour == colour) return;
  widget->font = face;
  widget->textColour = colour;
  // A window off the screen is painted whole when it is shown: no redraw now.
  const bool redraw = widget->Pending() == nullptr && IsWindowVisible(widget->Handle()) != FALSE;
  GiveFont(widget, face, redraw);
  for (const auto& part : widget->parts) GiveFont(part.get(), face, redraw);
  // The layer's own window classes draw their text themselves and ignore WM_SETFONT.
  if (redraw) Invalidate(widget, true);
}

void PaintNow(NativeWidget* widget) {
  HWND window = widget->Handle();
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

}  // namespace forms::detail
