// Between the controls' members, written once in this folder, and the backend's native
// controls (not for the window units). Each backend defines all of these.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ext_controls.h"
#include "graphics.h"
#include "native_widget.h"

namespace forms::detail {

// Any widget.
// Destroys the widget with its children.
void DestroyWidget(NativeWidget* widget);
// Places the widget in its parent's client area; screen pixels.
void SetGeometry(NativeWidget* widget, int left, int top, int width, int height);
// The widget's own shown flag (true inside a hidden window), and setting it.
bool ShownFlag(const NativeWidget* widget);
void SetShown(NativeWidget* widget, bool shown);
// The widget's own enabled flag; it takes input when its parents' flags allow it as well.
// Where the focus goes from a widget disabled with it is the shared part's (TControl::SetEnabled).
void SetOwnEnabled(NativeWidget* widget, bool enabled);
// Whether the keyboard's Tab stops at the widget (it takes the focus by click either way).
void SetTabStop(NativeWidget* widget, bool tabStop);
// The hint shown as the widget's tooltip; an empty one takes it away.
void SetHintText(NativeWidget* widget, std::string_view utf8Hint);

// Where the keyboard focus of window (held now, or given back when it becomes active) is as
// seen from widget: none of window's, outside widget, widget itself, or a widget inside it.
enum class FocusPlace { Elsewhere, Self, Inside };
FocusPlace FocusPlaceOf(const NativeWidget* widget, const NativeWidget* window);

// Forms' windows. Sizes the window so that its client area has the size (screen pixels).
void SetClientAreaSize(NativeWidget* window, int width, int height);
// Moves the window's top left corner to the place on the screen.
void MoveWindowTo(NativeWidget* window, int left, int top);
// The buttons of the title bar: a close box with the system menu, and with it the others.
void SetTitleButtons(NativeWidget* window, bool systemMenu, bool minimize, bool maximize);
// The colour the window's client area is filled with.
void SetWindowColour(NativeWidget* window, TColor colour);
// Whether the window is on the screen (shown and not minimised away by its owner).
bool WindowShown(const NativeWidget* window);

// The native controls the shared constructors ask for.
enum class ControlKind { Button, Label, Edit, MaskEdit, ComboBox, GroupBox, Panel, Shape, Image };

// A new native control of the kind, made inside parent (nullptr: none yet); TControl's
// constructor takes it into its parent and shows it.
NativeWidget* CreateControl(ControlKind kind, NativeWidget* parent);

// The text a label, a button, a group box, a radio group or a panel shows; a form's title.
std::string NativeText(const NativeWidget* widget);
// Gives one of those its text; false, and nothing done, when it shows that text already.
bool AssignNativeText(NativeWidget* widget, std::string_view utf8Text);

// Edit boxes. The text the box holds (a read-only box's assigned text, shown or not yet).
std::string EditText(const NativeWidget* edit);
// Gives the box its text with the cursor at the start; a box that holds that text already may
// be left alone.
void AssignEditText(NativeWidget* edit, std::string_view utf8Text);
bool EditReadOnly(const NativeWidget* edit);
void SetEditReadOnly(NativeWidget* edit, bool readOnly);
// Masked boxes: the mask's positions (mask_text.h), by which the box takes typed keys from
// now on; its text is laid on a mask that is not empty.
void SetEditMask(NativeWidget* edit, std::string_view pattern);
// The most characters that can be typed into the box.
void SetTextLimit(NativeWidget* edit, int maxLength);
// UTF-8 and the wide characters of the mask's rules, as the platform counts them.
std::wstring WideText(std::string_view utf8Text);
std::string Utf8Text(std::wstring_view text);

// Combo boxes (made editable). onTyped runs when text is typed into the edit field,
// onSelected when the selection changes by the list.
void SetComboHandlers(NativeWidget* box, std::function<void()> onTyped,
                      std::function<void()> onSelected);
bool ComboEditable(const NativeWidget* box);
// Makes the box editable or pick-only; true when a new native box took the old one's place,
// keeping its geometry and shown flag, but not its entries, font, tab stop, hints or enabled flag.
bool SetComboEditable(NativeWidget* box, bool editable);
// Whether a change of style now costs no native work: a box whose window is still to be made
// is made in the style it has then.
bool ComboStyleChangeIsFree(const NativeWidget* box);
int ComboCount(const NativeWidget* box);
std::string ComboItemText(const NativeWidget* box, int index);
// Takes the entries, with no hints and nothing selected; an edit field keeps its text.
void SetComboItems(NativeWidget* box, const std::vector<std::string>& items);
// The selected entry, or kNoItem.
int ComboSelection(const NativeWidget* box);
// Selects the entry (an index inside the list) or none; selecting none clears an edit field.
void SelectComboItem(NativeWidget* box, int index);
// The text of the edit field, or of the selected entry.
std::string ComboText(const NativeWidget* box);
void SetComboEditText(NativeWidget* box, std::string_view utf8Text);
// Clears the selection and keeps the text of the edit field and its cursor.
void UnselectComboKeepingText(NativeWidget* box);
// The hint kept for one entry (an index inside the list).
std::string ComboItemHint(const NativeWidget* box, int index);
void SetComboItemHint(NativeWidget* box, int index, std::string_view utf8Hint);
// The tooltip the box shows while it has no hint of its own.
void ShowComboHint(NativeWidget* box, std::string_view utf8Hint);

// Radio groups. The area inside the group's frame and below its caption that the buttons
// share; screen pixels in the group's client area.
struct ItemArea {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};
ItemArea RadioItemArea(const NativeWidget* group);

// Whether the widget's window is behind a modal form, which keeps its input away.
bool InputBlocked(const NativeWidget* widget);

// onClick runs whenever the button is pressed: by a click, by its keys, or by PressButton.
void SetClickHandler(NativeWidget* button, std::function<void()> onClick);
// Presses the button as a click would.
void PressButton(NativeWidget* button);

// Whether the widget fills its area with its parent's colour before it draws.
void SetFillsBackground(NativeWidget* widget, bool fills);

// The bevel drawn around a panel's client area.
void SetBevel(NativeWidget* panel, TBevelCut bevel);
// The colour a shape is filled with, from its next paint.
void SetFillColour(NativeWidget* shape, TColor colour);

// Pictures. Whether the picture fills the whole widget (or keeps its own size at the top left).
void SetPictureStretch(NativeWidget* image, bool stretch);
// Takes the picture from the bytes of an image file; false, keeping the one before, when they
// do not decode.
bool LoadPicture(NativeWidget* image, std::string_view bytes);
// The same from a resource of the program, named by its Qt resource path (":/about/x.bmp").
bool LoadPictureResource(NativeWidget* image, std::string_view resourcePath);
// The picture's own size in pixels; 0 by 0 without one.
struct PictureSize {
  int Width = 0;
  int Height = 0;
};
PictureSize PictureSizeOf(const NativeWidget* image);

// The room from the label's left edge to the right edge of its parent's client area, inside
// the parent's frame; none without a parent.
std::optional<int> RoomInParent(const NativeWidget* label);
// The width of the label's text as the label draws it, in font (its effective font) condensed
// to stretch percent. The label is shown at the designed stretch while it is measured.
int TextWidthAt(const NativeWidget* label, const TFont& font, int stretch);
// Whether the label's text, face or room differs from those it was last fitted for; it takes
// these as fitted now. A backend whose measuring is cheap may always answer true.
bool FitChanged(NativeWidget* label, int room);
// Makes the label forget its last fit (it keeps its design bounds now).
void ForgetFit(NativeWidget* label);
// Sizes the label to its text in the face it is shown in, keeping its left and top.
void SizeToText(NativeWidget* label);

}  // namespace forms::detail

namespace forms::detail {

// The controls' own windows: taking a new one into its parent, its font, painting, the keys
// that move the focus, and the radio group's buttons.

// Whether the widget can hold the keyboard focus at all (a label or a panel on some platforms
// cannot); TabStop means nothing for one that cannot.
bool CanTakeFocus(const NativeWidget* widget);
// Makes parent the widget's native parent (a widget made elsewhere moves into it); the widget
// is shown above what parent holds already.
void TakeIntoParent(NativeWidget* widget, NativeWidget* parent);

// How a widget comes by the font it shows: one of its own, or its parent's, which a platform
// may pass down by itself.
enum class FontSource { Own, Parent };
// Gives the widget (and the parts that draw its text) the font at stretch percent of its
// designed width, with the font's colour for its text in every state but the disabled one.
void ApplyNativeFont(NativeWidget* widget, const TFont& font, FontSource source, int stretch);

// Paints the widget now and puts the result on the screen, with whatever else waits to be
// painted in its window, so that the screen shows it while the caller sleeps.
void PaintNow(NativeWidget* widget);

// What the keyboard asks a form when Tab (backward: Shift+Tab) is pressed in it: the widget
// that takes the focus, nullptr to leave it. holdsFrom tells whether a widget is, or holds,
// the one the key was pressed in.
using NextTabStopQuery = std::function<NativeWidget*(
    const std::function<bool(const NativeWidget*)>& holdsFrom, bool backward)>;
// The query of window from now on; the widget it names takes the focus as by Tab (an edit box
// selects its text).
void SetNextTabStopQuery(NativeWidget* window, NextTabStopQuery query);

// Radio groups. A new group's frame inside parent (nullptr: none yet), without buttons.
NativeWidget* CreateRadioGroup(NativeWidget* parent);
// What a group reports: a click on one of its buttons (by the mouse or the button's key, not
// the focus arriving), an arrow key in one of them (forward: right or down), and a new size.
struct RadioHandlers {
  std::function<void(int item)> onClicked;
  std::function<void(bool forward)> onArrow;
  std::function<void()> onResized;
};
void SetRadioHandlers(NativeWidget* group, RadioHandlers handlers);
// Makes the group's buttons anew, one per text, none checked, in the group's font.
void MakeRadioButtons(NativeWidget* group, const std::vector<std::string>& texts);
// The button of an item made last (an index inside the group).
NativeWidget* RadioButton(const NativeWidget* group, int item);
// Shows the item's button checked and the others not; kNoItem (-1): none.
void ShowRadioChecked(NativeWidget* group, int item);

}  // namespace forms::detail
