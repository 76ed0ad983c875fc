// The diagnostics line as each backend's watcher receives it.
#include "diag.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "diag_capture.h"

namespace {

struct LineCase {
  std::string_view label;
  std::string_view line;
};

// The empty row must still arrive as a single newline. On Windows the capture passes through the
// ANSI code page, so the Russian rows come back whole only where that code page has Cyrillic.
constexpr LineCase kLineCases[] = {
    {"ASCII", "melvik-test: COM1 (/dev/ttyUSB0): [Errno 16]"},
    {"Russian", "Порт занят другой программой: закройте её и нажмите «Старт» снова."},
    {"empty", ""},
    {"a path with a folder in Russian", "C:\\Касса\\melvik.ini"},
};

TEST(DiagWriteLine, TheLineArrivesWholeWithOneLineEnd) {
  for (const LineCase& row : kLineCases) {
    // Names the row in the failure message.
    SCOPED_TRACE(row.label);
    const std::string received = diagtest::CaptureDiagnostics([&] { diag::WriteLine(row.line); });
    EXPECT_EQ(received, std::string(row.line) + "\n");
  }
}

}  // namespace
