// Edit boxes and masked edit boxes over Win32 edit controls; a masked box types by the mask's
// rules through its subclassed window.
#include <utility>

#include "layer_windows.h"
#include "mask_text.h"
#include "native_controls.h"
#include "wide_text.h"

namespace forms::detail {
namespace {

constexpr wchar_t kBackspace = L'\b';
constexpr wchar_t kFirstPrintable = L' ';

NativeWidget* NewEdit(NativeWidget* parent) {
  NativeWidget* widget =
      NewControl(parent, WC_EDITW, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
  // Edit boxes, read-only ones too, keep the window colour behind their text.
  TakeBackground(widget, TColor::clWindow);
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

NativeWidget* NewMaskEdit(NativeWidget* parent) {
  NativeWidget* widget = NewEdit(parent);
  widget->tabEntry = NativeWidget::TabEntry::CursorToStart;
  widget->Subclass();
  // With a mask every key that changes the text goes through the mask's rules; without one
  // the box is a plain edit box.
  widget->onMessage = [widget](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    const EditMask& mask = widget->mask;
    if (mask.Empty() || !IsMaskedEditing(message, wParam)) return std::nullopt;
    HWND window = widget->Handle();
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    std::wstring text = mask.Fit(WindowText(window));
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
  return widget;
}

}  // namespace

NativeWidget* CreateEditBox(ControlKind kind, NativeWidget* parent) {
  if (kind == ControlKind::MaskEdit) return NewMaskEdit(parent);
  NativeWidget* widget = NewEdit(parent);
  widget->tabEntry = NativeWidget::TabEntry::SelectAll;
  return widget;
}

std::string EditText(const NativeWidget* edit) { return Narrow(ShownText(edit)); }

void AssignEditText(NativeWidget* edit, std::string_view utf8Text) {
  std::wstring shown = Widen(utf8Text);
  // A counter set to the value it shows costs no repaint. A read-only box's text is the
  // layer's own, so it is not read back from the window at every change.
  if (edit->readOnly) {
    if (!AssignHeldText(edit, std::move(shown))) return;
  } else if (WindowRecipe* recipe = edit->Pending()) {
    recipe->text = std::move(shown);
  } else {
    if (shown == WindowText(edit->Handle())) return;
    SetWindowTextW(edit->Handle(), shown.c_str());
  }
  // As with the platform's edit boxes, assigned text leaves the cursor at the start; a box
  // whose window is made later starts so, and is not made for it now.
  if (edit->Pending() != nullptr) return;
  SendMessageW(edit->Handle(), EM_SETSEL, 0, 0);
}

bool EditReadOnly(const NativeWidget* edit) { return edit->readOnly; }

void SetEditReadOnly(NativeWidget* edit, bool readOnly) {
  edit->readOnly = readOnly;
  // Only the layer changes a read-only box's text; a box that can be edited is read back.
  edit->heldText = readOnly ? std::optional(TextOf(edit)) : std::nullopt;
  if (WindowRecipe* recipe = edit->Pending()) {
    recipe->style = readOnly ? (recipe->style | ES_READONLY) : (recipe->style & ~ES_READONLY);
    return;
  }
  SendMessageW(edit->Handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

void SetEditMask(NativeWidget* edit, std::string_view pattern) {
  edit->mask = EditMask(Widen(pattern));
  HWND window = edit->Handle();
  if (!edit->mask.Empty()) {
    SendMessageW(window, EM_SETLIMITTEXT, edit->mask.Length(), 0);
    SetWindowTextW(window, edit->mask.Fit(WindowText(window)).c_str());
  }
}

void SetTextLimit(NativeWidget* edit, int maxLength) {
  SendMessageW(edit->Handle(), EM_SETLIMITTEXT, static_cast<WPARAM>(maxLength), 0);
}

std::wstring WideText(std::string_view utf8Text) { return Widen(utf8Text); }

std::string Utf8Text(std::wstring_view text) { return Narrow(text); }

}  // namespace forms::detail
