// Between the controls' members, written once in this folder, and the backend's native
// controls (not for the window units). Each backend defines all of these.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "graphics.h"
#include "native_widget.h"

namespace forms::detail {

// The native controls the shared constructors ask for.
enum class ControlKind { Button, Label };

// A new native control of the kind, made inside parent (nullptr: none yet); TControl's
// constructor takes it into its parent and shows it.
NativeWidget* CreateControl(ControlKind kind, NativeWidget* parent);

// The text a label or a button shows.
std::string NativeText(const NativeWidget* widget);
// Gives a label or a button its text; false, and nothing done, when it shows that text already.
bool AssignNativeText(NativeWidget* widget, std::string_view utf8Text);

// Whether the widget's window is behind a modal form, which keeps its input away.
bool InputBlocked(const NativeWidget* widget);

// onClick runs whenever the button is pressed: by a click, by its keys, or by PressButton.
void SetClickHandler(NativeWidget* button, std::function<void()> onClick);
// Presses the button as a click would.
void PressButton(NativeWidget* button);

// Whether the widget fills its area with its parent's colour before it draws.
void SetFillsBackground(NativeWidget* widget, bool fills);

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
