// The Qt backend's application state (private to the layer).
#pragma once

#include <QApplication>

#include "session_bus.h"

namespace forms::detail {

struct NativeApplication {
  NativeApplication(int& argc, char** argv) : qt((SkipMissingSessionBus(), argc), argv) {}
  QApplication qt;
};

}  // namespace forms::detail
