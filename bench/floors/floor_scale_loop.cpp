// The floor of the program's scale figures: ServeScalePass on COM1, mapped to the given
// device, one pass after another with nothing of the window around them; with "pump", also
// the message pump that the scale window runs after every pass (no window shown). The thread
// is raised first, as a link test leaves the program. Ends after the given seconds, or at
// SIGTERM.
//
// Usage: floor_scale_loop DEVICE SECONDS [pump]
#include <chrono>
#include <cstddef>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "application.h"
#include "bench_support.h"
#include "floor_args.h"
#include "floor_stop.h"
#include "link_protocol.h"
#include "scale_protocol.h"
#include "system_ports.h"

namespace {

using bench::Clock;
using linkwire::RaisePollPriority;
using scalewire::CloseScalePort;
using scalewire::OpenScalePort;
using scalewire::ServeScalePass;
using scalewire::TRequestBuffer;
using scalewire::TScalePort;

constexpr std::string_view kWeight = "012,500";
constexpr int kLongestRun = 3600;  // seconds
// A pass waits at least one read time-out when no request comes; far more passes than fit.
constexpr std::size_t kPassLimit = 50'000'000;

}  // namespace

int main(int argc, char** argv) {
  const bool pump = argc == 4 && std::string_view(argv[3]) == "pump";
  const auto seconds = argc >= 3 ? bench::ArgNumber(argv[2], kLongestRun) : std::nullopt;
  if ((argc != 3 && !pump) || !seconds) {
    std::cerr << "usage: floor_scale_loop DEVICE SECONDS [pump]\n";
    return 2;
  }
  std::unique_ptr<bench::HeadlessPlatform> headless;
  std::unique_ptr<forms::TApplication> application;
  if (pump) {
    headless = std::make_unique<bench::HeadlessPlatform>();
    application = std::make_unique<forms::TApplication>(argc, argv);
  }
  bench::InstallFloorStop();
  RaisePollPriority();
  bench::MapComPort(argv[1]);
  TScalePort port{};
  TRequestBuffer buffer{};
  if (!OpenScalePort(serial::SystemPorts(), port, bench::kPortIndex, buffer)) {
    std::cerr << "floor_scale_loop: " << argv[1] << " did not open\n";
    return 1;
  }
  const auto end = Clock::now() + std::chrono::seconds{*seconds};
  for (std::size_t passes = 0;
       passes < kPassLimit && Clock::now() < end && !bench::FloorStopRequested(); ++passes) {
    ServeScalePass(*port.Handle, buffer, kWeight, nullptr);
    if (application) application->ProcessMessages();
  }
  CloseScalePort(port);
  return 0;
}
