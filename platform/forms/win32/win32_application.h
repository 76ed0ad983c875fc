// The Win32 backend's application state (private to the layer).
#pragma once

namespace forms::detail {

// Empty: the message loop keeps its own state, and activation follows the shared rules.
struct NativeApplication {};

}  // namespace forms::detail
