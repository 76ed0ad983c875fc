// The Win32 backend's application state (private to the layer).
#pragma once

namespace forms::detail {

struct NativeApplication {
  // Set while a modal form hides: the system hands the activation back to the opener then,
  // which is no new activation of it.
  bool quietActivation = false;
};

}  // namespace forms::detail
