// The message loop's primitives over the backend's own Win32 loop (message_loop.h).
#include "backend.h"
#include "message_loop.h"
#include "native_forms.h"

namespace forms::detail {

void WakeEventLoop() { WakeMessageLoop(); }

void HandleWaitingMessages() { ProcessWaitingWindowMessages(); }

void WaitForMessages(std::chrono::milliseconds bound) { WaitAndHandleMessage(bound); }

void HandleAllWaitingMessages() { ProcessWaitingMessages(); }

// The Win32 loop defers nothing to its outermost pass.
void FinishOuterLoopPass() {}

}  // namespace forms::detail
