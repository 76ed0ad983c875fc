// The native window under a control (private to the backend): the window handle, and what the
// layer answers for it when the window itself or its parent asks.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graphics.h"
#include "mask_text.h"
#include "win32_api.h"

namespace forms::detail {

class DibPicture;

// What a control's window is made from while the control has none yet: the units give a new
// control its parent, bounds, flags and text one call after another, and the window made
// with all of them at once costs a fraction of the calls (under Wine, of the server's work).
struct WindowRecipe {
  const wchar_t* className = nullptr;
  // The class's own bits with the shown flag (WS_VISIBLE) and the tab stop (WS_TABSTOP);
  // WS_DISABLED follows the enabled flags when the window is made.
  DWORD style = 0;
  DWORD exStyle = 0;
  // Where the window goes in its parent's client area, screen pixels.
  RECT bounds{};
  std::wstring text;
  // Radio buttons: shown checked.
  bool checked = false;
  // A group box: made after the other windows of its frame, so below them.
  bool belowSiblings = false;
};

// The recipe of a window of the class, with its style, extended style and text.
WindowRecipe RecipeOf(const wchar_t* className, DWORD style, DWORD exStyle = 0,
                      std::wstring text = {});

class NativeWidget {
 public:
  // The object owns window: it destroys the window when it goes.
  explicit NativeWidget(HWND window);
  // A control whose window is made from recipe inside parent (nullptr: parked) when it is
  // first needed (Handle).
  NativeWidget(WindowRecipe recipe, NativeWidget* parent);
  ~NativeWidget();
  NativeWidget(const NativeWidget&) = delete;
  NativeWidget& operator=(const NativeWidget&) = delete;

  // The window; a control that has none yet makes it now, with its parent's first.
  HWND Handle() const;
  // The recipe of a control whose window is not made yet; nullptr once it is.
  WindowRecipe* Pending() { return recipe_ ? &*recipe_ : nullptr; }
  const WindowRecipe* Pending() const { return recipe_ ? &*recipe_ : nullptr; }
  // The layer's object of the native parent (nullptr: a form, or a parked control).
  NativeWidget* Parent() const { return parent_; }
  void SetParent(NativeWidget* parent) { parent_ = parent; }
  // The object at the top of the parents: a form, or a parked control.
  const NativeWidget* Top() const;
  // Destroys the window and takes window in its place (a control whose style needs a new one).
  void ReplaceWindow(HWND window);
  // The layer's object of a window, or nullptr for a window that is not the layer's.
  static NativeWidget* FromHandle(HWND window);
  // Every object of the layer that exists now, in the order they were made.
  static void ForEach(const std::function<void(NativeWidget&)>& visit);

  // Sends every message of a control of a system class through onMessage first (from when
  // its window is made).
  void Subclass();
  // The control's own handling of a message (its class's window procedure, or the default).
  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);

  // Offered every message first; a value ends the handling with that result.
  std::function<std::optional<LRESULT>(UINT message, WPARAM wParam, LPARAM lParam)> onMessage;
  // The notification codes (BN_CLICKED, CBN_SELCHANGE, ...) that this control sends its parent.
  std::function<void(WORD code)> onCommand;
  // Paints the client area of one of the layer's own window classes.
  std::function<void(HDC dc, const RECT& client)> onPaint;

  // What the parent answers to WM_CTLCOLOR* for this control: the text colour (none: the
  // system's) and the background. Both are taken from the design colours below, and taken
  // again when the system's colours change (system_state.h).
  std::optional<COLORREF> textColour;
  COLORREF backgroundColour = 0;
  HBRUSH backgroundBrush = nullptr;  // shared, never deleted: from the brush cache
  TColor background = TColor::clBtnFace;

  // The font last given to the window; shared, from the font cache. The design font and
  // stretch it was made from, kept to make it again for a new DPI or new system settings.
  HFONT font = nullptr;
  std::optional<TFont> designFont;
  int fontStretch = 0;

  // The text the layer last gave a window whose text only the layer changes (labels, buttons,
  // read-only boxes): read from here, not from the window, and never assigned again unchanged.
  std::optional<std::wstring> heldText;
  // Where the layer last placed the window in its parent, in screen pixels (none yet).
  std::optional<RECT> placed;
  // Edit boxes: whether the box is read-only, as the layer set it; a masked box's mask.
  bool readOnly = false;
  EditMask mask;

  // Windows that belong to this control without being controls of their own (a group's frame
  // and its radio buttons); destroyed before the control's window.
  std::vector<std::unique_ptr<NativeWidget>> parts;

  // The control's own Enabled flag. Its window takes input when the flags of its parents up
  // to the form are set as well; a form disabled behind a modal window changes none of them.
  bool ownEnabled = true;

  // What an edit box does with its text when the keyboard moves the focus into it: select it
  // all, or put the cursor at the start (a masked box, which typing overwrites).
  enum class TabEntry { Keep, SelectAll, CursorToStart };
  TabEntry tabEntry = TabEntry::Keep;

  // Radio groups: an arrow key in one of the group's buttons (forward: right or down).
  std::function<void(bool forward)> onArrowKey;
  // Radio groups: a click on one of the group's buttons, with its item.
  std::function<void(int item)> onItemClicked;

  // Combo boxes: the hint of each entry, shown for the selected entry.
  std::vector<std::wstring> itemHints;
  // Combo boxes: the selected entry (-1: none), taken from the box whenever the layer or the
  // user changes it, so that a tick that reads the choice asks nothing of the window.
  int selectedItem = -1;
  // Panels: the edge of the bevel drawn around the client area (0: none). Shapes: the
  // brush the rectangle is filled with.
  UINT bevelEdge = 0;
  HBRUSH fillBrush = nullptr;  // shared, from the brush cache
  TColor fillColour = TColor::clWhite;
  // Pictures: the bitmap the window paints, and whether it fills the window.
  std::unique_ptr<DibPicture> picture;
  bool stretchPicture = false;

  // Forms only: the object is a top-level form's.
  bool isForm = false;
  // Forms only: the window that gets the focus when the form becomes active again, and the
  // focus window of the tab stop that follows (or, backward, precedes) the one of from, among
  // those that can take the focus now; from may be a window inside a control, or none.
  HWND focusOnActivate = nullptr;
  std::function<HWND(HWND from, bool backward)> nextTabStop;
  // Forms only: how many modal forms keep input away from this one now, and whether its
  // window was enabled before the first of them.
  int inputBlocks = 0;
  bool enabledBeforeBlock = true;
  // Forms only: the tooltip window of the form's hints, made with the first hint.
  HWND tooltip = nullptr;

 private:
  friend LRESULT CALLBACK SubclassProcedure(HWND, UINT, WPARAM, LPARAM);
  // Makes the window from the recipe, once.
  void Make();
  void MakeSiblingsBefore();
  void Bind(HWND window);
  HWND window_ = nullptr;
  WNDPROC original_ = nullptr;
  NativeWidget* parent_ = nullptr;
  std::optional<WindowRecipe> recipe_;
  bool subclassWhenMade_ = false;
};

// Makes the windows of every control of form that has none yet, in the order they were made.
void MakePendingWindows(const NativeWidget* form);

// The window procedure of the layer's own window classes.
LRESULT CALLBACK LayerWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace forms::detail
