// A console program of the Windows build run under Wine in the tests' prefix (the one a
// WineDesktop prepares and whose server it keeps), its output on pipes. Stopped by its PID:
// Wine hands SIGINT to the program as Ctrl+C.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace e2e {

// ecr-sim.exe of the Windows build, with args.
std::unique_ptr<testsupport::ChildProcess> StartWindowsSimulator(
    const std::vector<std::string>& args);

// Whether the Windows build has made ecr-sim.exe; when not, where it was looked for.
bool WindowsSimulatorBuilt(std::string& missing);

}  // namespace e2e
