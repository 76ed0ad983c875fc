// The fake keyboard: each key as the platform's controls take it, the masked box's editing
// through the layer's mask rules.
#include <algorithm>
#include <string>

#include "backend.h"
#include "fake_desktop.h"
#include "native_controls.h"

namespace fakeforms {
namespace {

using forms::detail::FakeKind;

// Turns key presses and typed text into changes of a window's focus widget. Press deals with Tab
// first, then lets buttons, radio items and combo boxes take their own keys, and leaves the rest
// to the edit field functions. Typing and erasing both go through Edit, which updates text, cursor
// and selection together. Cursor positions count wide characters, while the widget stores its text
// as UTF-8.
bool IsEditField(const NativeWidget* widget) {
  return widget->kind == FakeKind::Edit || widget->kind == FakeKind::MaskEdit ||
         (widget->kind == FakeKind::ComboBox && widget->editable);
}

bool Masked(const NativeWidget* widget) {
  return widget->kind == FakeKind::MaskEdit && !widget->mask.Empty();
}

// The selection, or the cursor as an empty one.
std::pair<std::size_t, std::size_t> SelectionOf(const NativeWidget* widget) {
  // The anchor may lie on either side of the cursor: anchor 5 with cursor 2 gives {2, 5}.
  const std::size_t anchor = widget->selectionStart.value_or(widget->cursor);
  return {std::min(anchor, widget->cursor), std::max(anchor, widget->cursor)};
}

// One editing step over the field's text; a combo box's edit field reports typed text.
template <class Step>
void Edit(NativeWidget* field, Step step) {
  std::wstring text = forms::detail::WideText(field->text);
  if (Masked(field)) text = field->mask.Fit(text);
  const auto [start, end] = SelectionOf(field);
  // Both ends are clamped because the cursor may lie beyond a text that has become shorter, and
  // erase throws for a start past the end.
  field->cursor = step(text, std::min(start, text.size()), std::min(end, text.size()));
  field->selectionStart.reset();
  field->text = forms::detail::Utf8Text(text);
  // Called last, so that the handler finds the new text and cursor in place.
  if (field->kind == FakeKind::ComboBox && field->onTyped) field->onTyped();
}

void TypeCharacter(NativeWidget* field, wchar_t c) {
  if (Masked(field)) {
    Edit(field, [field, c](std::wstring& text, std::size_t start, std::size_t end) {
      return field->mask.Type(text, start, end, c);
    });
    return;
  }
  Edit(field, [field, c](std::wstring& text, std::size_t start, std::size_t end) {
    // The selection goes before the length is checked, so a full field can be typed over: with a
    // limit of 5 and 2 of 5 characters selected, 3 remain and the new one fits. A limit of 0 means
    // none.
    text.erase(start, end - start);
    if (field->maxLength > 0 && text.size() >= static_cast<std::size_t>(field->maxLength)) {
      return start;
    }
    text.insert(start, 1, c);
    return start + 1;
  });
}

void EraseKey(NativeWidget* field, bool backwards) {
  if (Masked(field)) {
    Edit(field, [field, backwards](std::wstring& text, std::size_t start, std::size_t end) {
      return backwards ? field->mask.Backspace(text, start, end)
                       : field->mask.Delete(text, start, end);
    });
    return;
  }
  Edit(field, [backwards](std::wstring& text, std::size_t start, std::size_t end) {
    // Without a selection one character goes: Backspace at 3 erases 2 to 3, Delete at 3 erases 3
    // to 4. At the end of the text Delete gets an empty range and changes nothing.
    if (start == end) {
      if (backwards && start == 0) return start;
      if (backwards) --start;
      end = std::min(start + 1, text.size());
    }
    text.erase(start, end - start);
    return start;
  });
}

void MoveCursor(NativeWidget* field, Key key) {
  const std::size_t length = forms::detail::WideText(field->text).size();
  // The selection is dropped and the move starts from the cursor, not from an edge of the
  // selection.
  field->selectionStart.reset();
  switch (key) {
    case Key::Home:
      field->cursor = 0;
      break;
    case Key::End:
      field->cursor = length;
      break;
    case Key::Left:
      field->cursor = field->cursor > 0 ? field->cursor - 1 : 0;
      break;
    default:
      field->cursor = std::min(field->cursor + 1, length);
      break;
  }
}

void EditKey(NativeWidget* field, Key key) {
  if (field->readOnly) {
    // A read-only field still lets the cursor move; only the erasing keys are ignored.
    if (key != Key::Backspace && key != Key::Delete) MoveCursor(field, key);
    return;
  }
  if (key == Key::Backspace || key == Key::Delete) {
    EraseKey(field, key == Key::Backspace);
  } else {
    MoveCursor(field, key);
  }
}

// Picking from the list with the arrow keys selects the entry, as a click in the list does.
void StepThroughList(NativeWidget* box, bool forward) {
  const int count = static_cast<int>(box->items.size());
  if (count == 0) return;
  // Stops at both ends without wrapping: of 3 entries, 2 stays 2 going forward. A selection of -1
  // leads to entry 0 in either direction.
  const int next =
      forward ? std::min(box->selection + 1, count - 1) : std::max(box->selection - 1, 0);
  forms::detail::SelectComboItem(box, next);
}

}  // namespace

void Press(NativeWidget* window, Key key) {
  // Comes before the Tab handling, so a blocked window does not move its focus either.
  if (window->inputBlocks > 0) return;
  if (key == Key::Tab || key == Key::ShiftTab) {
    // Needs no focus widget, so Tab can give the focus to a window that has none yet.
    MoveFocus(window, key == Key::Tab);
    return;
  }
  NativeWidget* focus = window->focus;
  if (focus == nullptr || !forms::detail::TakesInput(focus)) return;
  const bool arrow = key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right;
  const bool forward = key == Key::Down || key == Key::Right;
  switch (focus->kind) {
    case FakeKind::Button:
      if ((key == Key::Space || key == Key::Enter) && focus->onClick) focus->onClick();
      return;
    case FakeKind::RadioItem:
      if (key == Key::Space && focus->onClick) focus->onClick();
      if (arrow && focus->onArrow) focus->onArrow(forward);
      return;
    case FakeKind::ComboBox:
      // Only up and down step through the list; left and right go on to the cursor of an editable
      // box.
      if (key == Key::Up || key == Key::Down) {
        StepThroughList(focus, forward);
        return;
      }
      break;
    default:
      break;
  }
  if (IsEditField(focus) && key != Key::Enter && key != Key::Space && key != Key::Up &&
      key != Key::Down) {
    EditKey(focus, key);
  } else if (IsEditField(focus) && key == Key::Space) {
    // Goes through Type, so that a space meets the same read-only, mask and length rules as other
    // text.
    Type(window, " ");
  }
}

void Type(NativeWidget* window, std::string_view utf8Text) {
  if (window->inputBlocks > 0) return;
  NativeWidget* focus = window->focus;
  if (focus == nullptr || !IsEditField(focus) || focus->readOnly ||
      !forms::detail::TakesInput(focus)) {
    return;
  }
  for (const wchar_t c : forms::detail::WideText(utf8Text)) TypeCharacter(focus, c);
}

void SelectAll(NativeWidget* window) {
  NativeWidget* focus = window->focus;
  if (focus == nullptr || !IsEditField(focus)) return;
  focus->selectionStart = 0;
  // Counted in wide characters, not in UTF-8 bytes: "é" takes two bytes but is one position.
  focus->cursor = forms::detail::WideText(focus->text).size();
}

}  // namespace fakeforms
