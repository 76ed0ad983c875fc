// The native controls under the shared members of the button and the label, over Win32
// controls.
#include "native_controls.h"

#include <utility>

#include "gdi_cache.h"
#include "layer_windows.h"
#include "wide_text.h"
#include "window_classes.h"

namespace forms::detail {
namespace {

constexpr UINT kLabelTextFormat = DT_LEFT | DT_TOP | DT_NOPREFIX | DT_EXPANDTABS | DT_CALCRECT;

// The size of text in font, as the label draws it.
SIZE TextExtent(HFONT font, const std::wstring& text) {
  const TEXTMETRICW& metrics = MetricsOf(font);
  if (text.empty()) return SIZE{0, metrics.tmHeight};
  HDC dc = MeasuringDc();
  HGDIOBJ previous = SelectObject(dc, font);
  RECT bounds{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, kLabelTextFormat);
  SelectObject(dc, previous);
  // Where the text is drawn its glyphs may take a pixel or two more than measured (Wine
  // rounds the advances of a small face up): the label keeps room for that.
  const LONG slack = (metrics.tmAveCharWidth + 1) / 2;
  return SIZE{bounds.right - bounds.left + slack, bounds.bottom - bounds.top};
}

}  // namespace

NativeWidget* CreateControl(ControlKind kind, NativeWidget* parent) {
  switch (kind) {
    case ControlKind::Button:
      return NewControl(parent, WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP);
    case ControlKind::Label:
      // A label's text stays on one line, as the designs' labels do (they do not wrap words).
      return NewControl(parent, WC_STATICW, SS_LEFTNOWORDWRAP | SS_NOPREFIX);
  }
  return nullptr;
}

std::string NativeText(const NativeWidget* widget) { return Narrow(ShownText(widget)); }

bool AssignNativeText(NativeWidget* widget, std::string_view utf8Text) {
  return AssignHeldText(widget, Widen(utf8Text));
}

bool InputBlocked(const NativeWidget* widget) {
  // A modal form disables the other forms' windows, not their controls.
  return IsWindowEnabled(FormOf(widget->Handle())) == FALSE;
}

void SetClickHandler(NativeWidget* button, std::function<void()> onClick) {
  button->onCommand = [onClick = std::move(onClick)](WORD code) {
    if (code == BN_CLICKED) onClick();
  };
}

void PressButton(NativeWidget* button) {
  if (button->onCommand) button->onCommand(BN_CLICKED);
}

// The parent's colour shows behind the text either way: the layer's parents are plain.
void SetFillsBackground(NativeWidget*, bool) {}

std::optional<int> RoomInParent(const NativeWidget* label) {
  HWND window = label->Handle();
  HWND parent = GetParent(window);
  if (parent == nullptr) return std::nullopt;
  RECT client{};
  GetClientRect(parent, &client);
  RECT bounds{};
  GetWindowRect(window, &bounds);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&bounds), 2);
  return static_cast<int>(client.right - bounds.left);
}

int TextWidthAt(const NativeWidget* label, const TFont& font, int stretch) {
  return static_cast<int>(TextExtent(FontFor(font, CurrentDpi(), stretch), ShownText(label)).cx);
}

// GDI measures from cached fonts and metrics: every fit is measured anew.
bool FitChanged(NativeWidget*, int) { return true; }

void ForgetFit(NativeWidget*) {}

void SizeToText(NativeWidget* label) {
  const SIZE size = TextExtent(label->font, ShownText(label));
  SetWindowPos(label->Handle(), nullptr, 0, 0, size.cx, size.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  label->placed.reset();  // the design bounds no longer describe the window
}

}  // namespace forms::detail
