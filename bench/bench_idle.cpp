// CPU time of a scale test that waits on a silent line: ServeScalePass in a loop on a
// pseudo-terminal that never sends, on its own and with the message pump that the scale
// window runs after every pass. Waiting must be a blocking wait.
#include <functional>
#include <iostream>
#include <string>
#include <string_view>

#include "application.h"
#include "bench_support.h"
#include "bench_table.h"
#include "endpoint.h"
#include "scale_protocol.h"
#include "system_ports.h"

namespace {

using bench::Clock;
using namespace std::chrono_literals;

constexpr std::string_view kWeight = "000,000";
constexpr auto kWaitTime = 3s;
constexpr double kTargetPercent = 1.0;  // of one core

struct Measured {
  double cpuPercent = 0.0;
  std::size_t passes = 0;
  std::size_t requests = 0;  // passes that saw a byte; a silent line has none
};

// Passes on a freshly opened silent line for kWaitTime, with afterPass run after each.
bool MeasureWait(const std::function<void()>& afterPass, Measured& measured, std::string& error) {
  sim::EndpointResult silent = sim::Endpoint::OpenPseudoTerminal();
  if (!silent.endpoint) {
    error = silent.error;
    return false;
  }
  scalewire::TScalePort port{};
  scalewire::TRequestBuffer buffer{};
  bench::MapComPort(silent.endpoint->PeerPath());
  if (!scalewire::OpenScalePort(serial::SystemPorts(), port, bench::kPortIndex, buffer)) {
    error = "the PC's port did not open: " + serial::SystemPorts().LastErrorText();
    return false;
  }
  const auto cpuBefore = bench::ProcessCpuTime();
  const auto start = Clock::now();
  while (Clock::now() - start < kWaitTime) {  // each pass waits one read time-out
    if (scalewire::ServeScalePass(*port.Handle, buffer, kWeight, nullptr) !=
        scalewire::TScalePassOutcome::NoRequest) {
      ++measured.requests;
    }
    ++measured.passes;
    afterPass();
  }
  const auto wall = Clock::now() - start;
  const auto cpu = bench::ProcessCpuTime() - cpuBefore;
  scalewire::CloseScalePort(port);
  measured.cpuPercent = 100.0 * bench::Seconds(cpu) / bench::Seconds(wall);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::HeadlessPlatform headless;
  forms::TApplication application(argc, argv);

  struct Row {
    std::string name;
    std::function<void()> afterPass;
  };
  const Row rows[] = {
      {"scale passes", [] {}},
      {"scale passes + ProcessMessages", [&] { application.ProcessMessages(); }},
  };

  bench::Table table({"loop", "passes", "CPU of a core", "target", "result"});
  bench::Verdicts verdicts;
  for (const Row& row : rows) {
    Measured measured;
    std::string error;
    if (!MeasureWait(row.afterPass, measured, error)) {
      std::cerr << "bench_idle: " << error << '\n';
      return 1;
    }
    table.Add({row.name, std::to_string(measured.passes),
               bench::Fixed(measured.cpuPercent, 3) + " %",
               "<= " + bench::Fixed(kTargetPercent, 1) + " %",
               verdicts.Judge(measured.requests == 0 && measured.cpuPercent <= kTargetPercent)});
  }

  std::cout << "bench_idle: CPU time while the scale test waits on a silent pseudo-terminal for "
            << std::chrono::seconds{kWaitTime}.count() << " s\n";
  table.Print(std::cout);
  std::cout << std::flush;
  return verdicts.ExitStatus();
}
