/*
 * Pins the exact text of UTC timestamps and trace lines, all built from one fixed time.
 */
#include "trace_format.h"

#include <gtest/gtest.h>

#include <chrono>

#include "iso_time.h"

namespace {

using namespace std::chrono;

const system_clock::time_point kTime =
    sys_days{year{2027} / 1 / 2} + hours{13} + minutes{40} + seconds{52} + milliseconds{123};

TEST(IsoTime, MillisecondsInUtc) {
  EXPECT_EQ(cli::IsoTimeUtc(kTime), "2027-01-02T13:40:52.123Z");
  // 999 us must be cut to .000, not rounded up to .001; the date also covers a leap day.
  EXPECT_EQ(cli::IsoTimeUtc(sys_days{year{2028} / 2 / 29} + microseconds{999}),
            "2028-02-29T00:00:00.000Z");
}

TEST(TraceFormat, FramesShowTimeExchangeDirectionAndHex) {
  const cli::WireFrame out{cli::Direction::Out, kTime, {0xFF, 0x11, 0x0A}};
  EXPECT_EQ(cli::TraceFrameLine(12, out), "2027-01-02T13:40:52.123Z #12 -> FF 11 0A");
  const cli::WireFrame in{cli::Direction::In, kTime, {0x0A, 0x31}};
  // Exchange number 0 is printed as "end" instead of "#0".
  EXPECT_EQ(cli::TraceFrameLine(0, in), "2027-01-02T13:40:52.123Z end <- 0A 31");
  EXPECT_EQ(cli::TraceNoteLine(kTime, 3, "NoChecksum"), "2027-01-02T13:40:52.123Z #3 = NoChecksum");
}

}  // namespace
