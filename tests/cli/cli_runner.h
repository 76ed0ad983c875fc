// melvik-cli as the program tests start it: the Linux build directly with --device, or the
// Windows build under Wine with --port COM1, which the tests' own Wine prefix maps to a
// symbolic link that the test points at the line (cmake/wine-run makes the prefix). Each
// runner starts and stops what it needs; the Wine server is stopped when the runner goes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace clitest {

enum class Platform { Linux, Wine };

class CliRunner {
 public:
  static std::unique_ptr<CliRunner> Make(Platform platform);
  virtual ~CliRunner() = default;

  // Empty when the runner can run the program; else why not (the test is skipped).
  virtual std::string Missing() const = 0;
  // The line options that reach the device at slavePath: "--device PATH" or "--port COM1".
  virtual std::vector<std::string> LineTo(const std::string& slavePath) = 0;
  // Line options that name a port with no device behind it, and the name that the reason
  // gives for it.
  virtual std::vector<std::string> AbsentLine(const std::string& folder, std::string& name) = 0;
  // How to start melvik-cli with args in workingDirectory, with its output captured.
  virtual testsupport::SpawnOptions Program(const std::vector<std::string>& args,
                                            const std::string& workingDirectory) const = 0;
  // How long the program may take to start and open its port.
  virtual std::chrono::milliseconds StartAllowance() const = 0;
};

std::string PlatformName(Platform platform);

}  // namespace clitest
