// The fake backend's native window object: a plain record of what a window system would hold
// for one widget. No window system stands behind it; the fake's primitives read and write these
// fields, and tests may look at them directly.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "graphics.h"
#include "mask_text.h"

namespace forms::detail {

// What the record stands for; more kinds than the layer creates by name, as windows, radio
// groups and their buttons are made by the backend's members.
enum class FakeKind {
  Window,
  Button,
  Label,
  Edit,
  MaskEdit,
  ComboBox,
  GroupBox,
  Panel,
  Shape,
  Image,
  RadioGroup,
  RadioItem
};

// How the widget takes the keyboard focus: never, by a click or a call only, or by Tab too.
enum class FocusPolicy { None, Click, Tab };

struct NativeWidget {
  explicit NativeWidget(FakeKind widgetKind) : kind(widgetKind) {}
  NativeWidget(const NativeWidget&) = delete;
  NativeWidget& operator=(const NativeWidget&) = delete;

  FakeKind kind;
  NativeWidget* parent = nullptr;
  std::vector<NativeWidget*> children;  // owned, in creation order

  // Screen pixels in the parent's client area; a window's are its client size and position.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  std::string text;  // caption, title, or the text of an edit field (UTF-8)
  std::string hint;  // the tooltip
  bool shown = false;
  bool enabled = true;
  FocusPolicy focusPolicy = FocusPolicy::None;

  // The widget's own font (none: its parent's) and its width in percent.
  std::optional<TFont> font;
  int stretch = 100;
  bool fillsBackground = false;

  // Edit fields: the cursor, and the selection from selectionStart to it, in characters.
  std::size_t cursor = 0;
  std::optional<std::size_t> selectionStart;
  bool readOnly = false;
  int maxLength = 0;  // 0: no limit
  EditMask mask;

  // Combo boxes.
  bool editable = false;
  int nativeBoxesMade = 0;  // the new native boxes a change of style made
  std::vector<std::string> items;
  std::vector<std::string> itemHints;
  int selection = -1;
  std::function<void()> onTyped;
  std::function<void()> onSelected;

  // Buttons and radio buttons.
  std::function<void()> onClick;
  bool checked = false;
  std::function<void(bool forward)> onArrow;
  // Radio groups: a click on one of the buttons, and a new size.
  std::function<void(int item)> onItemClicked;
  std::function<void()> onResized;

  // Labels: what the face was last fitted for, and how often the text was measured.
  struct FitKey {
    std::string text;
    TFont face;
    int room = 0;
    bool operator==(const FitKey&) const = default;
  };
  std::optional<FitKey> fitted;
  int measures = 0;

  // Panels, shapes and pictures.
  int bevel = 0;  // TBevelCut's value
  TColor fillColour = TColor::clWhite;
  bool pictureStretch = false;
  int pictureWidth = 0;
  int pictureHeight = 0;
  int paints = 0;

  // Windows.
  std::function<void()> onActivated;
  std::function<void()> onCloseRequest;
  NativeWidget* focus = nullptr;  // the window's focus widget, held while it is inactive too
  // What Tab asks the window: the widget that takes the focus from the one holdsFrom holds.
  std::function<NativeWidget*(const std::function<bool(const NativeWidget*)>& holdsFrom,
                              bool backward)>
      nextTabStop;
  int inputBlocks = 0;  // BlockInput calls not yet undone
  TColor colour = TColor::clBtnFace;
  bool systemMenu = true;
  bool minimizeBox = true;
  bool maximizeBox = true;
};

}  // namespace forms::detail
