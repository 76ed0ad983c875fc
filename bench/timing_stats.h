// Figures of the timings that the benchmarks collect: the periods between requests against
// the nominal period, and reply latencies in which late replies keep their rank.
#pragma once

#include <cstddef>
#include <vector>

#include "bench_support.h"

namespace bench {

constexpr double kTailPercentile = 99.0;
constexpr double kMedianPercentile = 50.0;

struct PeriodFigures {
  std::size_t periods = 0;
  double meanMs = 0.0;
  double meanErrorPercent = 0.0;  // (mean − nominal) / nominal
  double p99DeviationMs = 0.0;    // of |period − nominal|, nearest rank
  double maxDeviationMs = 0.0;
};

// The periods between consecutive times (which must be in order) against nominalMs.
PeriodFigures SummarizePeriods(const std::vector<Clock::time_point>& times, double nominalMs);

struct LatencyFigures {
  std::size_t replies = 0;  // came within their window
  std::size_t late = 0;     // came later or never
  // Nearest rank over every request; a rank that falls on a late reply is +infinity.
  double medianMs = 0.0;
  double p99Ms = 0.0;
  double maxMs = 0.0;  // of the replies that came
};

LatencyFigures SummarizeLatencies(const std::vector<double>& latenciesMs, std::size_t late);

}  // namespace bench
