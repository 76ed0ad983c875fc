// What the backend's control files share about the windows under the controls.
#pragma once

#include <string>
#include <string_view>

#include "native_controls.h"
#include "native_window.h"
#include "win32_api.h"

namespace forms {
class TControl;
}

namespace forms::detail {

// The text of a window as it reports it.
std::wstring WindowText(HWND window);
// The text of a control's window, or the one it will be made with.
std::wstring TextOf(const NativeWidget* widget);
// The text of a control: the one the layer holds for it, or else what its window reports.
std::wstring ShownText(const NativeWidget* widget);
// Gives a control whose text only the layer changes its text, and holds it; false (and
// nothing done) when the control shows that text already.
bool AssignHeldText(NativeWidget* widget, std::wstring text);
// The background that the controls inside parent show: the parent's own.
void TakeParentBackground(NativeWidget* widget, const NativeWidget* parent);
// Gives the widget the background of the colour (a system colour as the system has it now).
void TakeBackground(NativeWidget* widget, TColor colour);

// A new layer object over window (which it then owns).
NativeWidget* AdoptWindow(HWND window);
// A new edit box (ControlKind::Edit) or masked edit box (ControlKind::MaskEdit) inside parent.
NativeWidget* CreateEditBox(ControlKind kind, NativeWidget* parent);
// A new editable combo box inside parent (nullptr: none yet).
NativeWidget* CreateComboBox(NativeWidget* parent);
// A new control inside parent (nullptr: parked until it has one) whose window is made from
// recipe when it is first needed; at once when parent's form is on the screen.
NativeWidget* NewWidget(WindowRecipe recipe, NativeWidget* parent);
// A new control of a system class inside parent (nullptr: parked until it has one), showing
// its parent's background.
NativeWidget* NewControl(NativeWidget* parent, const wchar_t* className, DWORD style,
                         DWORD exStyle = 0);

// Whether the widget's form is on the screen, so that a window made for it is seen at once.
bool InShownForm(const NativeWidget* widget);

// Places the window at bounds in its parent's client area (screen pixels), unless the layer
// placed it there already.
void PlaceWindow(NativeWidget* widget, const RECT& bounds);
// The client area of the control's window, or of the window it will be made as.
RECT ClientArea(const NativeWidget* widget);
// Has the window painted anew at the next paint; a window not made yet is painted whole.
void Invalidate(NativeWidget* widget, bool erase);
// Gives the window font (from the font cache), redrawing it when asked.
void GiveFont(NativeWidget* widget, HFONT font, bool redraw);

// Design pixels to screen pixels at the application's scale.
int ScaleToScreen(int designPixels);
int CurrentDpi();

// Enables the window and its children as their own flags and their parents' allow.
void RefreshEnabled(HWND window);

// The hint of a window as the tooltip of its form; an empty text takes it away.
void SetToolTip(HWND window, std::wstring_view text);

// The form window a child belongs to.
HWND FormOf(HWND window);

// Moves the keyboard focus to window: at once when its form is the active window, otherwise
// when the form becomes active.
void FocusWindow(HWND window);
// Moves the focus from window to the next tab stop of its form.
void FocusNextTabStop(HWND window);
// The window that has, or will have when its form is active, the focus of form.
HWND FocusOfForm(HWND form);

}  // namespace forms::detail
