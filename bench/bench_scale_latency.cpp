// The scale reply's latency: ServeScalePass in a loop against the simulator's scale client on
// a pseudo-terminal. The client measures from the write of a request's last byte to the read
// of its reply's last byte, so the figure includes the pseudo-terminal both ways. Once with
// the ordinary scheduling, once with the PC's thread raised as a link test leaves it.
#include <cstddef>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "bench_support.h"
#include "bench_table.h"
#include "link_protocol.h"
#include "scale_client.h"
#include "scale_protocol.h"
#include "system_ports.h"

namespace {

using bench::Clock;
using namespace std::chrono_literals;

constexpr std::string_view kWeight = "123,456";
constexpr std::size_t kRequests = 1000;
// A reply later than one period is counted missing by the client, outside the latencies.
constexpr auto kRequestPeriod = 5ms;
constexpr auto kRunLimit = 30s;  // far beyond kRequests periods; bounds a stuck run
constexpr double kMedianTargetMs = 0.15;
constexpr double kTailTargetMs = 1.0;

struct Run {
  sim::ScaleSummary summary;
  std::string scheduling;  // of the PC's thread
  double seconds = 0.0;
};

// The PC's side of one run, on a thread of its own so that raising it leaves the client's
// thread as it is.
void ServeUntilFinished(scalewire::TScalePort& port, scalewire::TRequestBuffer& buffer,
                        const sim::ScaleClient& client, bool raised, Run& run) {
  if (raised) {
    linkwire::RaisePollPriority();
  }
  run.scheduling = bench::SchedulingText();
  const auto start = Clock::now();
  while (!client.Summary().finished && Clock::now() - start < kRunLimit) {
    scalewire::ServeScalePass(*port.Handle, buffer, kWeight, nullptr);
  }
  run.seconds = bench::Seconds(Clock::now() - start);
}

std::optional<Run> RunAgainstClient(bool raised, std::string& error) {
  sim::EndpointResult opened = sim::Endpoint::OpenPseudoTerminal();
  if (!opened.endpoint) {
    error = opened.error;
    return std::nullopt;
  }
  sim::ScaleClientConfig config;
  config.period = kRequestPeriod;
  config.replyTimeout = kRequestPeriod;
  config.expectWeight = kWeight;
  config.count = kRequests;
  config.wireLogCapacity = 0;
  sim::ScaleClient client(std::move(*opened.endpoint), config);

  scalewire::TScalePort port{};
  scalewire::TRequestBuffer buffer{};
  bench::MapComPort(client.PeerPath());
  if (!scalewire::OpenScalePort(serial::SystemPorts(), port, bench::kPortIndex, buffer)) {
    error = "the PC's port did not open: " + serial::SystemPorts().LastErrorText();
    return std::nullopt;
  }
  if (!client.Start()) {
    error = "the scale client did not start";
    return std::nullopt;
  }
  Run run;
  std::thread pc([&] { ServeUntilFinished(port, buffer, client, raised, run); });
  pc.join();
  scalewire::CloseScalePort(port);
  client.Stop();
  run.summary = client.Summary();
  return run;
}

}  // namespace

int main() {
  bench::Table table({"PC thread", "right", "missing", "min", "median", "target", "result", "p99",
                      "target", "result", "max"});
  bench::Verdicts verdicts;
  for (const bool raised : {false, true}) {
    std::string error;
    const std::optional<Run> run = RunAgainstClient(raised, error);
    if (!run) {
      std::cerr << "bench_scale_latency: " << error << '\n';
      return 1;
    }
    const sim::ScaleSummary& s = run->summary;
    const double median = bench::Milliseconds(s.latency.median);
    const double p99 = bench::Milliseconds(s.latency.p99);
    table.Add({run->scheduling, std::to_string(s.right) + "/" + std::to_string(kRequests),
               std::to_string(s.missing + s.wrong),
               bench::Fixed(bench::Milliseconds(s.latency.min), 3) + " ms",
               bench::Fixed(median, 3) + " ms", "<= " + bench::Fixed(kMedianTargetMs, 2) + " ms",
               verdicts.Judge(s.latency.count > 0 && median <= kMedianTargetMs),
               bench::Fixed(p99, 3) + " ms", "<= " + bench::Fixed(kTailTargetMs, 2) + " ms",
               verdicts.Judge(s.latency.count > 0 && p99 <= kTailTargetMs),
               bench::Fixed(bench::Milliseconds(s.latency.max), 3) + " ms"});
    verdicts.Judge(s.right == kRequests);
  }

  std::cout << "bench_scale_latency: ServeScalePass against the scale client, " << kRequests
            << " requests every " << kRequestPeriod.count()
            << " ms; request's last byte to reply's last byte\n"
            << "  missing: late by more than a period, or wrong; every reply must be right\n";
  table.Print(std::cout);
  std::cout << std::flush;
  return verdicts.ExitStatus();
}
