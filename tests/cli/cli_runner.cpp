#include "cli_runner.h"

#include <filesystem>

#ifndef MELVIK_CLI_PATH
#error "MELVIK_CLI_PATH must name the Linux program"
#endif

namespace clitest {

namespace {

using namespace std::chrono_literals;

constexpr auto kWineCommandLimit = 120s;

class LinuxRunner final : public CliRunner {
 public:
  std::string Missing() const override { return {}; }
  std::vector<std::string> LineTo(const std::string& slavePath) override {
    return {"--device", slavePath};
  }
  std::vector<std::string> AbsentLine(const std::string& folder, std::string& name) override {
    name = folder + "/no-such-adapter";
    return {"--device", name};
  }
  testsupport::SpawnOptions Program(const std::vector<std::string>& args,
                                    const std::string& workingDirectory) const override {
    testsupport::SpawnOptions options;
    options.argv = {MELVIK_CLI_PATH};
    options.argv.insert(options.argv.end(), args.begin(), args.end());
    options.workingDirectory = workingDirectory;
    options.captureOutput = true;
    return options;
  }
  std::chrono::milliseconds StartAllowance() const override { return 2s; }
};

// The wrapper's first words: the script, the prefix, wine64 and wineserver.
std::vector<std::string> WineRun() {
  return {MELVIK_WINE_RUN_SCRIPT, MELVIK_CLI_WINE_PREFIX, MELVIK_HOST_WINE64,
          MELVIK_HOST_WINESERVER};
}

class WineRunner final : public CliRunner {
 public:
  WineRunner() {
    if (!Missing().empty()) return;
    std::error_code error;
    std::filesystem::create_directories(std::string(MELVIK_CLI_WINE_PREFIX) + "-home", error);
    std::vector<std::string> start = WineRun();
    start.emplace_back("--start");
    const auto started = testsupport::RunCommand(start, Environment(), kWineCommandLimit);
    serverStarted_ = started.exitCode == 0;
  }
  ~WineRunner() override {
    std::error_code error;
    std::filesystem::remove(Link(), error);
    if (!serverStarted_) return;
    std::vector<std::string> stop = WineRun();
    stop.emplace_back("--stop");
    testsupport::RunCommand(stop, Environment(), kWineCommandLimit);
  }

  std::string Missing() const override {
    if (!std::filesystem::exists(MELVIK_WINDOWS_CLI)) {
      return std::string("not built yet: ") + MELVIK_WINDOWS_CLI;
    }
    if (!std::filesystem::exists(MELVIK_HOST_WINE64)) return "no wine64 on this machine";
    return {};
  }
  std::vector<std::string> LineTo(const std::string& slavePath) override {
    std::error_code error;
    std::filesystem::remove(Link(), error);
    std::filesystem::create_directories(Link().parent_path(), error);
    std::filesystem::create_symlink(slavePath, Link(), error);
    EXPECT_FALSE(error) << Link() << " -> " << slavePath << ": " << error.message();
    return {"--port", "COM1"};
  }
  // A port that the prefix does not map, with no device of the machine behind it. (A mapped
  // port whose link points nowhere opens under Wine and then fails as no serial line.)
  std::vector<std::string> AbsentLine(const std::string&, std::string& name) override {
    name = "COM9";
    return {"--port", name};
  }
  testsupport::SpawnOptions Program(const std::vector<std::string>& args,
                                    const std::string& workingDirectory) const override {
    testsupport::SpawnOptions options;
    options.argv = WineRun();
    options.argv.emplace_back(MELVIK_WINDOWS_CLI);
    options.argv.insert(options.argv.end(), args.begin(), args.end());
    options.environment = Environment();
    options.workingDirectory = workingDirectory;
    options.captureOutput = true;
    return options;
  }
  std::chrono::milliseconds StartAllowance() const override { return 15s; }

 private:
  static std::filesystem::path Link() {
    return std::filesystem::path(std::string(MELVIK_CLI_WINE_PREFIX) + "-ports") / "com1";
  }
  // The test's own environment but a display: the console program needs none.
  static std::vector<std::string> Environment() {
    return {"PATH=/usr/bin:/bin", "HOME=" + std::string(MELVIK_CLI_WINE_PREFIX) + "-home",
            "LANG=C.UTF-8"};
  }

  bool serverStarted_ = false;
};

}  // namespace

std::unique_ptr<CliRunner> CliRunner::Make(Platform platform) {
  if (platform == Platform::Linux) return std::make_unique<LinuxRunner>();
  return std::make_unique<WineRunner>();
}

std::string PlatformName(Platform platform) {
  return platform == Platform::Linux ? "Linux" : "Wine";
}

}  // namespace clitest
