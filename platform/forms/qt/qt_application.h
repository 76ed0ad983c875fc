// The Qt backend's application state (private to the layer).
#pragma once

#include <QApplication>

namespace forms::detail {

struct NativeApplication {
  NativeApplication(int& argc, char** argv) : qt(argc, argv) {}
  QApplication qt;
};

}  // namespace forms::detail
