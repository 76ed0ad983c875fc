// Between the platform-free part of the layer and its backend (not for the window units).
//
// Each backend (qt/, win32/) defines the native primitives declared here, in native_controls.h
// and native_forms.h, MakeTimerBackend (timer_backend.h), and its own message loop. Every
// member of the public classes, and ShowMessage, is defined once in this folder.
#pragma once

#include "native_widget.h"

namespace forms {
class TApplication;
}

namespace forms::detail {

// Shared. The backend's application constructor and destructor register the one application
// object.
void SetCurrentApplication(TApplication* application);

// Shared. The scale factor of the layer's geometry: 1 before the application object exists.
double CurrentScaleFactor();

// Backend. Makes a waiting HandleMessage return, so that it looks at the state again.
void WakeEventLoop();

// Backend. Handles the messages that wait now (input, posted events, painting), but no timer
// event, and returns without waiting.
void HandleWaitingMessages();

// Backend. Native primitives of one widget, for the rules written once in this folder.
// Whether the widget holds the keyboard focus of its window.
bool HoldsFocus(const NativeWidget* widget);
// Whether the widget takes input: its own state and its parents' up to the window.
bool TakesInput(const NativeWidget* widget);
// Whether the widget is shown within container, whether or not the window is on the screen.
bool ShownIn(const NativeWidget* widget, const NativeWidget* container);
// Whether the keyboard's Tab may move the focus to the widget.
bool TakesTabFocus(const NativeWidget* widget);
// Gives the widget the keyboard focus of its window: at once when the window is active,
// otherwise when it becomes active.
void FocusWidget(NativeWidget* widget);

}  // namespace forms::detail
