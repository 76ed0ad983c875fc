/*
 * Checks two functions against tables: the time one character takes on the line at a given speed
 * and format, and the parsing of a three-character format text.
 */
#include "line_format.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

struct CharacterCase {
  int baud;
  sim::LineFormat format;
  std::chrono::nanoseconds expected;  // bits per character / baud, worked out by hand
};

TEST(CharacterTime, CountsStartDataParityAndStopBits) {
  // A character is one start bit, the data bits, a parity bit if there is one, and the stop bits.
  // The fraction of a nanosecond is dropped: 11 bits at 1200 baud take 9166666.67 ns, so 9166666.
  const CharacterCase cases[] = {
      {38400, {8, sim::Parity::None, 2}, 286458ns},   // 11 bits
      {4800, {8, sim::Parity::Even, 2}, 2500000ns},   // 12 bits
      {1200, {8, sim::Parity::None, 2}, 9166666ns},   // 11 bits
      {9600, {7, sim::Parity::Odd, 1}, 1041666ns},    // 10 bits
      {110, {8, sim::Parity::None, 2}, 100000000ns},  // 11 bits
      {0, {8, sim::Parity::None, 2}, 0ns},            // unpaced
  };
  for (const CharacterCase& c : cases) {
    SCOPED_TRACE(c.baud);
    EXPECT_EQ(sim::CharacterTime(c.baud, c.format), c.expected);
  }
}

TEST(LineFormat, ParsesDataParityStop) {
  struct Case {
    const char* text = nullptr;
    std::optional<sim::LineFormat> expected;
  };
  // Letter case does not matter, data bits outside 5 to 8 are refused, and so is text that is too
  // short or too long.
  const Case cases[] = {
      {"8N2", sim::LineFormat{8, sim::Parity::None, 2}},
      {"8e2", sim::LineFormat{8, sim::Parity::Even, 2}},
      {"7O1", sim::LineFormat{7, sim::Parity::Odd, 1}},
      {"5N1", sim::LineFormat{5, sim::Parity::None, 1}},
      {"4N1", std::nullopt},
      {"9N1", std::nullopt},
      {"8X1", std::nullopt},
      {"8N3", std::nullopt},
      {"8N", std::nullopt},
      {"8N21", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(sim::ParseLineFormat(c.text), c.expected);
  }
}

}  // namespace
