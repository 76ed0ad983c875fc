// The one line of live counters on a terminal: each new text is written over the old one
// from the start of the line, without terminal escapes (an older Windows console prints
// them), and blanks cover what a longer old text leaves.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

class LiveLine {
 public:
  // What to write so that the line shows text.
  std::string Redraw(std::string_view text);
  // What to write to leave the line empty, the cursor at its start; empty when nothing shows.
  std::string Clear();

 private:
  std::size_t shownColumns_ = 0;
};

}  // namespace cli
