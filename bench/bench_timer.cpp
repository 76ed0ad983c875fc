// The window layer's timer (forms::TTimer, a precise Qt timer underneath) at the fixed poll
// rates of the link window: the mean period against the nominal one, and the 99th percentile
// of each period's deviation from it. Once with the ordinary scheduling, once raised as the
// first poll of the link test raises the GUI thread. Runs without any window.
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "application.h"
#include "bench_support.h"
#include "bench_table.h"
#include "link_protocol.h"
#include "timer.h"

namespace {

using bench::Clock;
using namespace std::chrono_literals;

struct RateCase {
  unsigned intervalMs;
  std::chrono::milliseconds duration;  // a few seconds each, under a minute in all
};

const std::vector<RateCase> kRates = {{25, 3s}, {100, 3s}, {300, 4500ms}, {500, 6s}};
constexpr double kMeanTargetPercent = 0.5;
constexpr double kTailTargetMs = 1.0;
constexpr double kTailPercentile = 99.0;

// Tick times of one timer run at interval for duration.
std::vector<Clock::time_point> RecordTicks(forms::TApplication& application, unsigned interval,
                                           std::chrono::milliseconds duration) {
  std::vector<Clock::time_point> ticks;
  ticks.reserve(static_cast<std::size_t>(duration / std::chrono::milliseconds{interval}) + 2);
  forms::TTimer timer(nullptr);
  timer.OnTimer = [&](forms::TObject*) { ticks.push_back(Clock::now()); };
  timer.SetInterval(interval);
  const auto end = Clock::now() + duration;
  timer.SetEnabled(true);
  while (Clock::now() < end) {  // every wait ends at the next tick at the latest
    application.HandleMessage();
  }
  timer.SetEnabled(false);
  return ticks;
}

void MeasureRates(forms::TApplication& application, bench::Table& table,
                  bench::Verdicts& verdicts) {
  const std::string scheduling = bench::SchedulingText();
  for (const RateCase& rate : kRates) {
    const auto ticks = RecordTicks(application, rate.intervalMs, rate.duration);
    std::vector<double> periods;
    std::vector<double> deviations;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
      const double period = bench::Milliseconds(ticks[i] - ticks[i - 1]);
      periods.push_back(period);
      deviations.push_back(std::abs(period - rate.intervalMs));
    }
    const double mean = bench::Mean(periods);
    const double errorPercent = 100.0 * (mean - rate.intervalMs) / rate.intervalMs;
    const double tail = bench::Percentile(deviations, kTailPercentile);
    const bool measured = !periods.empty();
    table.Add({scheduling, std::to_string(rate.intervalMs) + " ms", std::to_string(ticks.size()),
               bench::Fixed(mean, 3) + " ms", bench::Fixed(errorPercent, 3) + " %",
               "within " + bench::Fixed(kMeanTargetPercent, 1) + " %",
               verdicts.Judge(measured && std::abs(errorPercent) <= kMeanTargetPercent),
               bench::Fixed(tail, 3) + " ms", "<= " + bench::Fixed(kTailTargetMs, 1) + " ms",
               verdicts.Judge(measured && tail <= kTailTargetMs)});
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bench::HeadlessPlatform headless;
  forms::TApplication application(argc, argv);

  bench::Table table({"thread", "interval", "ticks", "mean period", "mean error", "target",
                      "result", "p99 deviation", "target", "result"});
  bench::Verdicts verdicts;
  MeasureRates(application, table, verdicts);
  linkwire::RaisePollPriority();
  MeasureRates(application, table, verdicts);

  std::cout << "bench_timer: forms::TTimer (Qt::PreciseTimer) at the fixed poll rates\n";
  table.Print(std::cout);
  std::cout << std::flush;
  return verdicts.ExitStatus();
}
