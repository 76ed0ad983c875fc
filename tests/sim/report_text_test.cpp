/*
 * Pins the exact text of the simulator's reports against literals written out in full. Trace and
 * latency lines are compared whole, so even padding counts, while the register summary is only
 * searched for three fragments.
 */
#include "report_text.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

constexpr std::string_view kWall = "2025-03-01T14:05:09.123+02:00";

TEST(ReportText, TraceLineShowsWallClockMillisecondsDirectionAndHex) {
  const std::uint8_t bytes[] = {0xFF, 0x0A, 0x31};
  EXPECT_EQ(sim::FormatTraceLine(kWall, 1500us, sim::Direction::FromPc, bytes),
            "2025-03-01T14:05:09.123+02:00 [      1.500 ms] from PC: FF 0A 31");
  // 12345678 ns is 12.345678 ms and must be rounded up to 12.346, not cut to 12.345.
  EXPECT_EQ(sim::FormatTraceLine(kWall, 12345678ns, sim::Direction::ToPc, bytes),
            "2025-03-01T14:05:09.123+02:00 [     12.346 ms]   to PC: FF 0A 31");
}

TEST(ReportText, LatencyLineInMilliseconds) {
  sim::LatencySummary latency{3, 20us, 50us, 1250us, 1250us};
  EXPECT_EQ(sim::FormatLatency(latency),
            "latency ms (3): min 0.020 median 0.050 p99 1.250 max 1.250");
  // A summary without samples must say so instead of printing zeros that look measured.
  EXPECT_EQ(sim::FormatLatency({}), "latency: no samples");
}

TEST(ReportText, RegisterSummaryTellsWhatThePcReceivedAndAcknowledged) {
  // Each counter gets a different value, so two counters swapped in the text fail the searches
  // below.
  sim::RegisterSummary summary;
  summary.repliesDelivered = 7;
  summary.bytesToPc = 70;
  summary.acknowledgedGood = 5;
  summary.acknowledgedFaulty = 1;
  summary.acknowledgementsUnasked = 2;
  summary.unacknowledged = 3;
  summary.repliesHeldBack = 4;
  const std::string text = sim::FormatRegisterSummary(summary);
  EXPECT_NE(text.find("held back behind trailing bytes 4\n"), std::string::npos) << text;
  EXPECT_NE(text.find("the PC received 7 replies in full, 70 bytes\n"), std::string::npos) << text;
  EXPECT_NE(text.find("the PC acknowledged: good replies 5, faulty ones 1, with none awaited 2; "
                      "good replies it left unacknowledged 3\n"),
            std::string::npos)
      << text;
}

}  // namespace
