/*
 * Reduces request times and reply latencies to mean, maximum and percentile figures. The two
 * functions keep no state and share only Percentile.
 */
#include "timing_stats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bench {

PeriodFigures SummarizePeriods(const std::vector<Clock::time_point>& times, double nominalMs) {
  PeriodFigures figures;
  // One time makes no period; the figures stay zero and nothing is divided by zero.
  if (times.size() < 2) return figures;
  std::vector<double> deviations;
  deviations.reserve(times.size() - 1);
  for (std::size_t i = 1; i < times.size(); ++i) {
    const double period = Milliseconds(times[i] - times[i - 1]);
    deviations.push_back(std::abs(period - nominalMs));
  }
  figures.periods = deviations.size();
  // The periods add up to last minus first: times 0, 49 and 101 ms give 101 / 2 = 50.5.
  figures.meanMs =
      Milliseconds(times.back() - times.front()) / static_cast<double>(figures.periods);
  figures.meanErrorPercent = 100.0 * (figures.meanMs - nominalMs) / nominalMs;
  // Before the next line moves deviations away.
  figures.maxDeviationMs = *std::max_element(deviations.begin(), deviations.end());
  figures.p99DeviationMs = Percentile(std::move(deviations), kTailPercentile);
  return figures;
}

LatencyFigures SummarizeLatencies(const std::vector<double>& latenciesMs, std::size_t late) {
  LatencyFigures figures;
  figures.replies = latenciesMs.size();
  figures.late = late;
  if (!latenciesMs.empty()) {
    figures.maxMs = *std::max_element(latenciesMs.begin(), latenciesMs.end());
  }
  std::vector<double> ranked = latenciesMs;
  // With 98 replies and 2 late, rank 99 of 100 is infinite while the median stays finite.
  ranked.insert(ranked.end(), late, std::numeric_limits<double>::infinity());
  figures.medianMs = Percentile(ranked, kMedianPercentile);
  figures.p99Ms = Percentile(std::move(ranked), kTailPercentile);
  return figures;
}

}  // namespace bench
