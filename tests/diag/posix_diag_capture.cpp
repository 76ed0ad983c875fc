/*
 * Captures what the action writes to stderr, through GoogleTest's own internal capture helpers.
 */
#include <gtest/gtest.h>

#include "diag_capture.h"

namespace diagtest {

std::string CaptureDiagnostics(const std::function<void()>& writeOneLine) {
  testing::internal::CaptureStderr();
  writeOneLine();
  return testing::internal::GetCapturedStderr();
}

}  // namespace diagtest
