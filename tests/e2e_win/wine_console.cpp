/*
 * Starts the Windows build's simulator under Wine with its output captured, and tells whether its
 * executable exists. The child gets an environment written out in full, not put together from the
 * test's own variables.
 */
#include "wine_console.h"

#include <filesystem>

#ifndef MELVIK_WINDOWS_SIMULATOR
#error "MELVIK_WINDOWS_SIMULATOR must name the Windows build's ecr-sim.exe"
#endif

namespace e2e {

namespace {

// WINEPREFIX and WINESERVER must match those in WineDesktop's environment; otherwise the simulator
// would not share the server that the desktop keeps running.
std::vector<std::string> ConsoleEnvironment() {
  // As the desktop's programs see it, without a display: ecr-sim opens no window.
  return {"PATH=/usr/bin:/bin",
          "LANG=C.UTF-8",
          std::string("WINEPREFIX=") + MELVIK_WINE_PREFIX,
          "WINEARCH=win64",
          "WINEDEBUG=-all",
          "WINEDLLOVERRIDES=mscoree,mshtml=",
          std::string("WINESERVER=") + MELVIK_WINESERVER};
}

}  // namespace

std::unique_ptr<testsupport::ChildProcess> StartWindowsSimulator(
    const std::vector<std::string>& args) {
  testsupport::SpawnOptions options;
  options.argv = {MELVIK_WINE64, MELVIK_WINDOWS_SIMULATOR};
  options.argv.insert(options.argv.end(), args.begin(), args.end());
  options.environment = ConsoleEnvironment();
  options.captureOutput = true;
  return std::make_unique<testsupport::ChildProcess>(options);
}

// Sets missing only when the answer is false.
bool WindowsSimulatorBuilt(std::string& missing) {
  if (std::filesystem::exists(MELVIK_WINDOWS_SIMULATOR)) {
    return true;
  }
  missing = MELVIK_WINDOWS_SIMULATOR;
  return false;
}

}  // namespace e2e
