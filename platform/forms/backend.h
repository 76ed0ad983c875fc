// Between the platform-free part of the layer and its backend (not for the window units).
#pragma once

namespace forms {
class TApplication;
}

namespace forms::detail {

// The backend's application constructor and destructor register the one application object.
void SetCurrentApplication(TApplication* application);

// The scale factor of the layer's geometry: 1 before the application object exists.
double CurrentScaleFactor();

// Makes a waiting HandleMessage return, so that it looks at the state again.
void WakeEventLoop();

// Handles the messages that wait now (input, posted events, painting), but no timer event,
// and returns without waiting.
void HandleWaitingMessages();

}  // namespace forms::detail
