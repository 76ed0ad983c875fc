#include "live_line.h"

#include <gtest/gtest.h>

namespace {

TEST(LiveLine, EachTextIsWrittenFromTheStartOfTheLine) {
  cli::LiveLine line;
  EXPECT_EQ(line.Redraw("Всего 9"), "\rВсего 9");
  EXPECT_EQ(line.Redraw("Всего 10"), "\rВсего 10");
}

TEST(LiveLine, BlanksCoverWhatALongerTextLeftCountedInCharactersNotBytes) {
  cli::LiveLine line;
  line.Redraw("Всего 100  ID 123456");  // 20 characters, more bytes
  EXPECT_EQ(line.Redraw("Всего 1"), "\rВсего 1" + std::string(13, ' '));
}

TEST(LiveLine, ClearingLeavesTheLineEmptyOnceAndOnlyWhenSomethingShows) {
  cli::LiveLine line;
  EXPECT_EQ(line.Clear(), "");
  line.Redraw("ab");
  EXPECT_EQ(line.Clear(), "\r  \r");
  EXPECT_EQ(line.Clear(), "");
}

}  // namespace
