// The Win32 backend's native window object: every control stands on one window of its own,
// with what the layer keeps beside it (win32/native_window.h, private to the backend).
#pragma once

namespace forms::detail {

class NativeWidget;

}  // namespace forms::detail
