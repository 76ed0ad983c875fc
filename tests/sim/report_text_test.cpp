#include "report_text.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(ReportText, TraceLineShowsMillisecondsDirectionAndHex) {
  const std::uint8_t bytes[] = {0xFF, 0x0A, 0x31};
  EXPECT_EQ(sim::FormatTraceLine(1500us, sim::Direction::FromPc, bytes),
            "[      1.500 ms] from PC: FF 0A 31");
  EXPECT_EQ(sim::FormatTraceLine(12345678ns, sim::Direction::ToPc, bytes),
            "[     12.346 ms]   to PC: FF 0A 31");
}

TEST(ReportText, LatencyLineInMilliseconds) {
  sim::LatencySummary latency{3, 20us, 50us, 1250us, 1250us};
  EXPECT_EQ(sim::FormatLatency(latency),
            "latency ms (3): min 0.020 median 0.050 p99 1.250 max 1.250");
  EXPECT_EQ(sim::FormatLatency({}), "latency: no samples");
}

}  // namespace
