// The keys a dialog answers without a dialog of the system: Tab and Shift+Tab go round the
// form's tab stops, the arrow keys move within a radio group and check the button they reach,
// Enter clicks a focused push button (Space does so by itself).
#pragma once

#include "win32_api.h"

namespace forms::detail {

// True when message was one of these keys and has been handled.
bool HandleNavigationKey(const MSG& message);

}  // namespace forms::detail
