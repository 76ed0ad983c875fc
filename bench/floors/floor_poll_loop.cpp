// The floor of the program's link figures: RaisePollPriority and PollRegister on COM1, mapped
// to the given device. Paced by an absolute sleep schedule (interval 0: one poll after another)
// or by the window layer's timer, with nothing of the window around them: no counters, no
// painting; or by that timer with the counters in plain Qt ("window"): a window on the display
// with two read-only edit boxes at the places of the main window's total and answered polls,
// set around every poll as the program sets its own. Ends after the given seconds, or at
// SIGTERM, closing the port.
//
// Usage: floor_poll_loop DEVICE INTERVAL_MS sleep|timer|window SECONDS
#include <time.h>

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <chrono>
#include <cstddef>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "application.h"
#include "bench_support.h"
#include "floor_args.h"
#include "floor_design.h"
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
using linkwire::TPollOutcome;
using linkwire::TPollResult;

constexpr int kRegisterNumber = 1;
constexpr std::string_view kSpeed = "38400";
constexpr std::uint32_t kLineSpeed = 38400;
constexpr int kLongestInterval = 1000;
constexpr int kLongestRun = 3600;  // seconds
constexpr std::size_t kPollLimit = 50'000'000;

enum class Pacing { kSleep, kTimer, kWindow };

std::optional<Pacing> PacingOf(std::string_view name) {
  if (name == "sleep") return Pacing::kSleep;
  if (name == "timer") return Pacing::kTimer;
  if (name == "window") return Pacing::kWindow;
  return std::nullopt;
}

// The main window's total and answered polls in plain Qt: read-only edit boxes at the design's
// places, in a window of the design's size and font.
class CounterWindow {
 public:
  CounterWindow() {
    window_.setWindowTitle("TTimer, PollRegister and two counters in plain Qt");
    window_.setFont(design_.Face(kFontHeight));
    window_.setFixedSize(design_.Pixels(kWidth), design_.Pixels(kHeight));
    // Below the program's window: neither covers the other's counters.
    window_.move(0, design_.Pixels(kProgramTop + kHeight));
    // The keyboard stays with the program, which the benchmark drives meanwhile.
    window_.setAttribute(Qt::WA_ShowWithoutActivating);
    for (QLineEdit* edit : {total_, answered_}) edit->setReadOnly(true);
    total_->setGeometry(design_.Rect(kEditLeft, kTotalTop, kEditWidth, kEditHeight));
    answered_->setGeometry(design_.Rect(kEditLeft, kAnsweredTop, kEditWidth, kEditHeight));
    window_.show();
  }

  void ShowTotal(std::size_t count) { total_->setText(QString::number(count)); }
  void ShowAnswered(std::size_t count) { answered_->setText(QString::number(count)); }

 private:
  static constexpr int kWidth = 649;
  static constexpr int kHeight = 538;
  static constexpr int kProgramTop = 151;
  static constexpr int kFontHeight = 14;
  static constexpr int kEditLeft = 187;
  static constexpr int kTotalTop = 187;
  static constexpr int kAnsweredTop = 226;
  static constexpr int kEditWidth = 80;
  static constexpr int kEditHeight = 24;

  bench::DesignScale design_;
  QWidget window_;
  QLineEdit* total_ = new QLineEdit(QStringLiteral("0"), &window_);
  QLineEdit* answered_ = new QLineEdit(QStringLiteral("0"), &window_);
};

void SleepUntil(Clock::time_point when) {
  const auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch());
  const timespec at{static_cast<time_t>(sinceEpoch.count() / std::nano::den),
                    static_cast<long>(sinceEpoch.count() % std::nano::den)};
  // steady_clock is CLOCK_MONOTONIC; an interrupted sleep simply polls early once.
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
}

TPollResult Poll(serial::Port& port) {
  RaisePollPriority();
  return PollRegister(port, kRegisterNumber, kLineSpeed);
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

// With counters, the total is shown before each poll and the answered polls after it, as the
// program's timer handler shows them.
void PollOnTimer(forms::TApplication& application, serial::Port& port,
                 std::chrono::milliseconds interval, Clock::time_point end,
                 CounterWindow* counters) {
  std::size_t total = 0;
  std::size_t answered = 0;
  forms::TTimer timer(nullptr);
  timer.OnTimer = [&](forms::TObject*) {
    ++total;
    if (counters != nullptr) counters->ShowTotal(total);
    if (Poll(port).Outcome != TPollOutcome::Ok) return;
    ++answered;
    if (counters != nullptr) counters->ShowAnswered(answered);
  };
  timer.SetInterval(static_cast<unsigned>(interval.count()));
  timer.SetEnabled(true);
  // Every wait ends at the next tick at the latest.
  for (std::size_t waits = 0;
       waits < kPollLimit && Clock::now() < end && !bench::FloorStopRequested(); ++waits) {
    application.HandleMessage();
  }
}

void Run(int argc, char** argv, Pacing pacing, serial::Port& port,
         std::chrono::milliseconds interval, Clock::time_point end) {
  switch (pacing) {
    case Pacing::kSleep:
      PollOnSchedule(port, interval, end);
      return;
    case Pacing::kTimer: {
      const bench::HeadlessPlatform headless;
      forms::TApplication application(argc, argv);
      PollOnTimer(application, port, interval, end, nullptr);
      return;
    }
    case Pacing::kWindow: {
      forms::TApplication application(argc, argv);
      CounterWindow counters;
      PollOnTimer(application, port, interval, end, &counters);
      return;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: floor_poll_loop DEVICE INTERVAL_MS sleep|timer|window SECONDS\n";
    return 2;
  }
  const std::string device = argv[1];
  const auto interval = bench::ArgNumber(argv[2], kLongestInterval);
  const std::optional<Pacing> pacing = PacingOf(argv[3]);
  const auto seconds = bench::ArgNumber(argv[4], kLongestRun);
  if (!interval || !seconds || !pacing || (*pacing != Pacing::kSleep && *interval == 0)) {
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
  Run(argc, argv, *pacing, *port, std::chrono::milliseconds{*interval}, end);
  CloseLinkPort(port);
  return 0;
}
