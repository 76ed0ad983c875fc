// The Qt backend's native window object: every control stands on one QWidget.
#pragma once

class QWidget;

namespace forms::detail {

using NativeWidget = ::QWidget;

}  // namespace forms::detail
