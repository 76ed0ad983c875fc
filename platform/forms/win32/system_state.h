// What the backend keeps of the system's state for the whole run (fonts and their metrics, the
// system colours and their brushes) taken anew when the system says that it changed.
#pragma once

#include "native_window.h"
#include "win32_api.h"

namespace forms::detail {

// How many times the kept state was renewed in this run.
int SystemStateGeneration();

// Whether a form's message says that colours, settings or its DPI changed.
bool ChangesSystemState(UINT message);
// The system tells every top-level window in turn: the renewal runs once, after the last of
// them, from a message posted to form.
void RequestSystemStateRenewal(HWND form);
// The posted message of that renewal for the last change heard; handling it renews.
bool IsRenewalMessage(UINT message, WPARAM wParam);

// Forgets the fonts and metrics kept, takes the system colours anew, gives every control of
// the layer its font and colours again and repaints the windows.
void RenewSystemState();

// Gives the widget the font made from its design font and stretch, with its text colour.
void GiveDesignFont(NativeWidget* widget);

}  // namespace forms::detail
