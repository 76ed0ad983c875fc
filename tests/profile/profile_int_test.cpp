/*
 * Feeds short texts to the integer parser and checks the sign, the leading blanks, where it stops
 * and how it wraps.
 */
#include "profile_int.h"

#include <gtest/gtest.h>

#include <climits>
#include <string_view>

namespace {

struct IntCase {
  // Text that does not start with a number after blanks and one optional sign gives 0. Too large a
  // number keeps its low 32 bits, read as signed: 4294967295 gives -1.
  std::string_view text;
  int expected;
};

// Wrapped results worked out by hand: 2^32 + 1 = 4294967297, (10^20 - 1) mod 2^32 = 1661992959.
constexpr IntCase kIntCases[] = {
    {"9600", 9600},
    {"007", 7},
    {"+12", 12},
    {"-12", -12},
    {" \t 42", 42},
    {"\t-3", -3},
    {"12abc", 12},
    {"1 2", 1},
    {"9600;comment", 9600},
    {"3.7", 3},
    {"abc", 0},
    {"", 0},
    {"-", 0},
    {"+-1", 0},
    {"--1", 0},
    {"- 5", 0},
    {"0x10", 0},
    {"2147483647", INT_MAX},
    {"-2147483648", INT_MIN},
    {"2147483648", INT_MIN},
    {"4294967295", -1},
    {"4294967296", 0},
    {"4294967297", 1},
    {"-4294967297", -1},
    {"99999999999999999999", 1661992959},
};

TEST(ParseProfileInt, ReadsSignDigitsAndWrapsBeyondThirtyTwoBits) {
  for (const IntCase& row : kIntCases) {
    SCOPED_TRACE(testing::Message() << "text \"" << row.text << "\"");
    EXPECT_EQ(profile::ParseProfileInt(row.text), row.expected);
  }
}

TEST(ParseProfileInt, StopsAtTheEndOfTheViewNotAtItsZero) {
  // A view into a longer buffer: the digits after its end must not be read.
  constexpr std::string_view kBuffer = "12345";
  // The view holds "12" and the next byte in memory is '3', so a parser that looked for a
  // terminator would return 12345.
  EXPECT_EQ(profile::ParseProfileInt(kBuffer.substr(0, 2)), 12);
}

}  // namespace
