// The Qt backend's application state (private to the layer).
#pragma once

#include <QApplication>

#include "image_transfer.h"
#include "session_bus.h"

namespace forms::detail {

// Settings that Qt reads from the environment are made before it starts.
inline int& PrepareEnvironment(int& argc) {
  SkipMissingSessionBus();
  PreferCopiedImages();
  return argc;
}

struct NativeApplication {
  NativeApplication(int& argc, char** argv) : qt(PrepareEnvironment(argc), argv) {}
  QApplication qt;
};

}  // namespace forms::detail
