// The public headers still name their members' types as the Qt backend calls them; on this
// backend those names stand for the backend's own types.
#pragma once

#include "message_loop.h"
#include "native_window.h"

class QWidget : public forms::detail::NativeWidget {
 public:
  using NativeWidget::NativeWidget;
};

class QApplication {};

class QTimer : public forms::detail::LoopTimer {
 public:
  using LoopTimer::LoopTimer;
};

namespace forms {
class FormWindow {};
}  // namespace forms
