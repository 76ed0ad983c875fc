/*
 * Works out the characters that replace one terminal line in place. It remembers just the width of
 * the text last shown, so the caller must write each returned string, in order.
 */
#include "live_line.h"

#include <algorithm>

namespace cli {

namespace {

constexpr char kLineStart = '\r';

// Characters on the screen: UTF-8 continuation bytes take no column.
std::size_t Columns(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

std::string LiveLine::Redraw(std::string_view text) {
  const std::size_t columns = Columns(text);
  std::string out(1, kLineStart);
  out += text;
  // Going from 12 columns to 9 adds 3 blanks.
  if (shownColumns_ > columns) out += std::string(shownColumns_ - columns, ' ');
  shownColumns_ = columns;
  return out;
}

std::string LiveLine::Clear() {
  if (shownColumns_ == 0) return {};
  std::string out(1, kLineStart);
  out += std::string(shownColumns_, ' ');
  out += kLineStart;
  shownColumns_ = 0;
  return out;
}

}  // namespace cli
