// The floor of the program's link figures: RaisePollPriority and PollRegister on COM1, mapped
// to the given device, with nothing of the window around them: no counters, no painting.
// Paced by an absolute sleep schedule (interval 0: one poll after another) or by the window
// layer's timer without a window. Ends after the given seconds, or at SIGTERM, closing the
// port.
//
// Usage: floor_poll_loop DEVICE INTERVAL_MS sleep|timer SECONDS
#include <time.h>

#include <chrono>
#include <cstddef>
#include <iostream>
#include <string>
#include <string_view>

#include "application.h"
#include "bench_support.h"
#include "floor_args.h"
#include "floor_stop.h"
#include "link_protocol.h"
#include "system_ports.h"
#include "timer.h"

namespace {

using bench::Clock;
using linkwire::CloseLinkPort;
using linkwire::OpenLinkPort;
using linkwire::PollRegister;
using linkwire::RaisePollPriority;

constexpr int kRegisterNumber = 1;
constexpr std::string_view kSpeed = "38400";
constexpr std::uint32_t kLineSpeed = 38400;
constexpr int kLongestInterval = 1000;
constexpr int kLongestRun = 3600;  // seconds
constexpr std::size_t kPollLimit = 50'000'000;

void SleepUntil(Clock::time_point when) {
  const auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch());
  const timespec at{static_cast<time_t>(sinceEpoch.count() / std::nano::den),
                    static_cast<long>(sinceEpoch.count() % std::nano::den)};
  // steady_clock is CLOCK_MONOTONIC; an interrupted sleep simply polls early once.
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
}

void Poll(serial::Port& port) {
  RaisePollPriority();
  PollRegister(port, kRegisterNumber, kLineSpeed);
}

// Each poll falls due one interval after the one before; a poll that ran past its successor's
// time moves the schedule on instead of polling twice at once, as a timer drops late ticks.
void PollOnSchedule(serial::Port& port, std::chrono::milliseconds interval, Clock::time_point end) {
  Clock::time_point due = Clock::now();
  for (std::size_t polls = 0;
       polls < kPollLimit && Clock::now() < end && !bench::FloorStopRequested(); ++polls) {
    if (interval.count() > 0) SleepUntil(due);
    Poll(port);
    due += interval;
    if (due < Clock::now()) due = Clock::now();
  }
}

void PollOnTimer(int argc, char** argv, serial::Port& port, std::chrono::milliseconds interval,
                 Clock::time_point end) {
  const bench::HeadlessPlatform headless;
  forms::TApplication application(argc, argv);
  forms::TTimer timer(nullptr);
  timer.OnTimer = [&port](forms::TObject*) { Poll(port); };
  timer.SetInterval(static_cast<unsigned>(interval.count()));
  timer.SetEnabled(true);
  // Every wait ends at the next tick at the latest.
  for (std::size_t waits = 0;
       waits < kPollLimit && Clock::now() < end && !bench::FloorStopRequested(); ++waits) {
    application.HandleMessage();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: floor_poll_loop DEVICE INTERVAL_MS sleep|timer SECONDS\n";
    return 2;
  }
  const std::string device = argv[1];
  const auto interval = bench::ArgNumber(argv[2], kLongestInterval);
  const std::string_view pacing = argv[3];
  const auto seconds = bench::ArgNumber(argv[4], kLongestRun);
  const bool onTimer = pacing == "timer";
  if (!interval || !seconds || (!onTimer && pacing != "sleep") || (onTimer && *interval == 0)) {
    std::cerr << "floor_poll_loop: bad arguments\n";
    return 2;
  }
  bench::InstallFloorStop();
  bench::MapComPort(device);
  serial::COMMTIMEOUTS timeouts{};
  serial::DCB dcb{};
  serial::PortHandle port =
      OpenLinkPort(serial::SystemPorts(), bench::kPortIndex, kSpeed, timeouts, dcb);
  if (!port) {
    std::cerr << "floor_poll_loop: " << device << " did not open\n";
    return 1;
  }
  const auto end = Clock::now() + std::chrono::seconds{*seconds};
  if (onTimer) {
    PollOnTimer(argc, argv, *port, std::chrono::milliseconds{*interval}, end);
  } else {
    PollOnSchedule(*port, std::chrono::milliseconds{*interval}, end);
  }
  CloseLinkPort(port);
  return 0;
}
