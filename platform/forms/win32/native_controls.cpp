// The native controls under the shared members of the controls, over Win32 controls and
// the layer's own frame windows.
#include "native_controls.h"

#include <utility>

#include "dib_picture.h"
#include "frames.h"
#include "gdi_cache.h"
#include "layer_windows.h"
#include "wide_text.h"
#include "window_classes.h"

namespace forms::detail {
namespace {

constexpr UINT kPanelCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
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

UINT BevelEdge(TBevelCut bevel) {
  switch (bevel) {
    case TBevelCut::bvRaised:
      return BDR_RAISEDINNER;
    case TBevelCut::bvLowered:
      return BDR_SUNKENOUTER;
    case TBevelCut::bvNone:
      break;
  }
  return 0;
}

NativeWidget* NewPanel(NativeWidget* parent) {
  NativeWidget* panel = NewFrame(parent);
  panel->onPaint = [panel](HDC dc, const RECT& client) {
    RECT area = client;
    if (panel->bevelEdge != 0) DrawEdge(dc, &area, panel->bevelEdge, BF_RECT);
    const std::wstring caption = WindowText(panel->Handle());
    if (caption.empty()) return;
    HGDIOBJ previous = SelectObject(dc, panel->font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, panel->textColour.value_or(GetSysColor(COLOR_WINDOWTEXT)));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &area, kPanelCaptionFormat);
    SelectObject(dc, previous);
  };
  return panel;
}

NativeWidget* NewImage(NativeWidget* parent) {
  NativeWidget* image = NewFrame(parent);
  image->onPaint = [image](HDC dc, const RECT& client) {
    if (image->picture) image->picture->Paint(dc, client, image->stretchPicture);
  };
  return image;
}

NativeWidget* NewShape(NativeWidget* parent) {
  NativeWidget* shape = NewFrame(parent);
  shape->onPaint = [shape](HDC dc, const RECT& client) {
    HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ brush = SelectObject(dc, shape->fillBrush);
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    SelectObject(dc, brush);
    SelectObject(dc, pen);
  };
  return shape;
}

}  // namespace

NativeWidget* CreateControl(ControlKind kind, NativeWidget* parent) {
  switch (kind) {
    case ControlKind::Button:
      return NewControl(parent, WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP);
    case ControlKind::Label:
      // A label's text stays on one line, as the designs' labels do (they do not wrap words).
      return NewControl(parent, WC_STATICW, SS_LEFTNOWORDWRAP | SS_NOPREFIX);
    case ControlKind::Edit:
    case ControlKind::MaskEdit:
      return CreateEditBox(kind, parent);
    case ControlKind::ComboBox:
      return CreateComboBox(parent);
    case ControlKind::GroupBox:
      return NewGroupFrame(parent);
    case ControlKind::Panel:
      return NewPanel(parent);
    case ControlKind::Shape:
      return NewShape(parent);
    case ControlKind::Image:
      return NewImage(parent);
  }
  return nullptr;
}

// A group frame shows its text in its group box.
std::string NativeText(const NativeWidget* widget) {
  if (const NativeWidget* box = GroupBoxOf(widget)) return Narrow(TextOf(box));
  return Narrow(ShownText(widget));
}

bool AssignNativeText(NativeWidget* widget, std::string_view utf8Text) {
  std::wstring text = Widen(utf8Text);
  if (NativeWidget* box = GroupBoxOf(widget)) {
    if (text == TextOf(box)) return false;
    if (WindowRecipe* recipe = box->Pending()) {
      recipe->text = std::move(text);
    } else {
      SetWindowTextW(box->Handle(), text.c_str());
    }
    return true;
  }
  if (!AssignHeldText(widget, std::move(text))) return false;
  // A window of the layer's own class (a panel) draws its caption itself.
  if (widget->onPaint) Invalidate(widget, true);
  return true;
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

void SetBevel(NativeWidget* panel, TBevelCut bevel) {
  panel->bevelEdge = BevelEdge(bevel);
  Invalidate(panel, true);
}

void SetFillColour(NativeWidget* shape, TColor colour) {
  shape->fillColour = colour;
  shape->fillBrush = BrushFor(colour);
  Invalidate(shape, false);
}

std::optional<int> RoomInParent(const NativeWidget* label) {
  if (const WindowRecipe* recipe = label->Pending()) {
    // Measured from the bounds the window will be made at; a parked label has no room.
    const LONG parentWidth = label->Parent() != nullptr ? ClientArea(label->Parent()).right : 0;
    return static_cast<int>(parentWidth - recipe->bounds.left);
  }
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
  if (WindowRecipe* recipe = label->Pending()) {
    label->placed.reset();
    recipe->bounds.right = recipe->bounds.left + size.cx;
    recipe->bounds.bottom = recipe->bounds.top + size.cy;
    return;
  }
  HWND window = label->Handle();
  RECT bounds{};
  GetWindowRect(window, &bounds);
  label->placed.reset();  // the design bounds no longer describe the window
  // A label is fitted at each of its settings while it is built, mostly to the size it has.
  if (bounds.right - bounds.left == size.cx && bounds.bottom - bounds.top == size.cy) return;
  SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace forms::detail
