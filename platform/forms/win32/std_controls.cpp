// Edit boxes and masked edit boxes over Win32 edit controls.
#include "std_controls.h"

#include "layer_windows.h"
#include "mask_text.h"
#include "wide_text.h"

namespace forms {
namespace {

constexpr wchar_t kBackspace = L'\b';
constexpr wchar_t kFirstPrintable = L' ';

detail::NativeWidget* NewEdit(const TWinControl* parent) {
  detail::NativeWidget* widget =
      detail::NewControl(parent != nullptr ? parent->Widget() : nullptr, WC_EDITW,
                         ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
  // Edit boxes, read-only ones too, keep the window colour behind their text.
  widget->backgroundBrush = GetSysColorBrush(COLOR_WINDOW);
  widget->backgroundColour = GetSysColor(COLOR_WINDOW);
  return widget;
}

// The messages that change a masked box's text and so go through the mask's rules.
bool IsMaskedEditing(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_CHAR: {
      const auto c = static_cast<wchar_t>(wParam);
      return c == kBackspace || c >= kFirstPrintable;
    }
    case WM_KEYDOWN:
      return wParam == VK_DELETE;
    case WM_CLEAR:
    case WM_CUT:
    case WM_PASTE:
    case WM_UNDO:
    case EM_UNDO:
      return true;
    default:
      return false;
  }
}

}  // namespace

TEdit::TEdit(TWinControl* parent) : TEdit(parent, NewEdit(parent)) {
  Widget()->tabEntry = detail::NativeWidget::TabEntry::SelectAll;
}

TEdit::TEdit(TWinControl* parent, detail::NativeWidget* widget) : TControl(parent, widget, true) {}

std::string TEdit::Text() const { return detail::Narrow(detail::ShownText(Widget())); }

void TEdit::SetText(std::string_view text) {
  detail::NativeWidget* widget = Widget();
  std::wstring shown = detail::Widen(text);
  // A counter set to the value it shows costs no repaint. A read-only box's text is the
  // layer's own, so it is not read back from the window at every change.
  if (widget->readOnly) {
    if (!detail::AssignHeldText(widget, std::move(shown))) return;
  } else {
    if (shown == detail::WindowText(widget->Handle())) return;
    SetWindowTextW(widget->Handle(), shown.c_str());
  }
  // As with the platform's edit boxes, assigned text leaves the cursor at the start.
  SendMessageW(widget->Handle(), EM_SETSEL, 0, 0);
}

bool TEdit::ReadOnly() const { return Widget()->readOnly; }

void TEdit::SetReadOnly(bool readOnly) {
  detail::NativeWidget* widget = Widget();
  widget->readOnly = readOnly;
  // Only the layer changes a read-only box's text; a box that can be edited is read back.
  widget->heldText = readOnly ? std::optional(detail::WindowText(widget->Handle())) : std::nullopt;
  SendMessageW(widget->Handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

TMaskEdit::TMaskEdit(TWinControl* parent) : TEdit(parent, NewEdit(parent)) {
  detail::NativeWidget* widget = Widget();
  widget->tabEntry = detail::NativeWidget::TabEntry::CursorToStart;
  widget->Subclass();
  // With a mask every key that changes the text goes through the mask's rules; without one
  // the box is a plain edit box.
  widget->onMessage = [this, widget](UINT message, WPARAM wParam,
                                     LPARAM) -> std::optional<LRESULT> {
    if (editMask_.empty() || !IsMaskedEditing(message, wParam)) return std::nullopt;
    const detail::EditMask mask(detail::Widen(detail::MaskPattern(editMask_)));
    HWND window = widget->Handle();
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    std::wstring text = mask.Fit(detail::WindowText(window));
    std::size_t cursor = start;
    switch (message) {
      case WM_CHAR: {
        const auto c = static_cast<wchar_t>(wParam);
        if (c == kBackspace) {
          cursor = mask.Backspace(text, start, end);
        } else {
          cursor = mask.Type(text, start, end, c);
        }
        break;
      }
      case WM_KEYDOWN:
        cursor = mask.Delete(text, start, end);
        break;
      case WM_CLEAR:
      case WM_CUT:
        if (message == WM_CUT) widget->DefaultHandling(WM_COPY, 0, 0);
        cursor = mask.Delete(text, start, end);
        break;
      case WM_PASTE:
      case WM_UNDO:
      case EM_UNDO:
        // Pasted or restored text could break the mask; the box takes typed digits only.
        return 0;
      default:
        return std::nullopt;
    }
    SetWindowTextW(window, text.c_str());
    SendMessageW(window, EM_SETSEL, cursor, static_cast<LPARAM>(cursor));
    return 0;
  };
}

void TMaskEdit::SetEditMask(std::string_view mask) {
  editMask_ = std::string(mask);
  const detail::EditMask edit(detail::Widen(detail::MaskPattern(mask)));
  HWND window = Widget()->Handle();
  if (!edit.Empty()) {
    SendMessageW(window, EM_SETLIMITTEXT, edit.Length(), 0);
    SetWindowTextW(window, edit.Fit(detail::WindowText(window)).c_str());
  }
}

void TMaskEdit::SetMaxLength(int maxLength) {
  maxLength_ = maxLength;
  // With a mask the mask fixes the length; the limit applies to a box without one.
  if (editMask_.empty() && maxLength > 0) {
    SendMessageW(Widget()->Handle(), EM_SETLIMITTEXT, static_cast<WPARAM>(maxLength), 0);
  }
}

std::string TMaskEdit::Text() const { return TEdit::Text(); }

void TMaskEdit::SetText(std::string_view text) {
  if (editMask_.empty()) {
    TEdit::SetText(text);
    return;
  }
  const detail::EditMask mask(detail::Widen(detail::MaskPattern(editMask_)));
  TEdit::SetText(detail::Narrow(mask.Fit(detail::Widen(text))));
}

}  // namespace forms
