/*
 * Lays assigned text on a mask and carries out the edits of a masked box, position by position.
 * Pattern and text share one index: pattern_ tells what a position is, the text what it holds. The
 * editing steps clamp the selection to the shorter of the two, then overwrite or blank digit
 * positions and leave literals standing.
 */
#include "mask_text.h"

#include <algorithm>

namespace forms::detail {
namespace {

constexpr wchar_t kRequiredDigit = static_cast<wchar_t>(kMaskRequiredDigit);
constexpr wchar_t kOptionalDigit = static_cast<wchar_t>(kMaskOptionalDigit);

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

}  // namespace

EditMask::EditMask(std::wstring_view pattern) : pattern_(pattern) {}

bool EditMask::IsDigitPosition(std::size_t position) const {
  return pattern_[position] == kRequiredDigit || pattern_[position] == kOptionalDigit;
}

std::wstring EditMask::Fit(std::wstring_view text) const {
  std::wstring out;
  out.reserve(pattern_.size());
  std::size_t next = 0;  // the next character of text to place
  for (std::size_t position = 0; position < pattern_.size(); ++position) {
    if (!IsDigitPosition(position)) {
      if (next < text.size() && text[next] == pattern_[position]) ++next;
      out.push_back(pattern_[position]);
      continue;
    }
    // The literal that follows in the text ends this run of digit positions early.
    const std::size_t literal = pattern_.find_first_not_of(L"09", position);
    // With the mask 000,000 the text "12,5" places 1 and 2, then meets the comma at position 2: a
    // blank goes there and the comma stays unconsumed until position 3 takes it.
    const bool closed =
        next >= text.size() || (literal != std::wstring::npos && text[next] == pattern_[literal]);
    out.push_back(closed ? kBlank : text[next]);
    if (!closed) ++next;
  }
  return out;
}

void EditMask::Clear(std::wstring& text, std::size_t start, std::size_t end) const {
  for (std::size_t position = start; position < end && position < text.size(); ++position) {
    if (IsDigitPosition(position)) text[position] = kBlank;
  }
}

std::size_t EditMask::Type(std::wstring& text, std::size_t start, std::size_t end,
                           wchar_t c) const {
  const std::size_t length = std::min(text.size(), pattern_.size());
  start = std::min(start, length);
  // std::clamp needs start no greater than length, so start is cut first; an end before start
  // becomes an empty selection.
  end = std::clamp(end, start, length);
  std::size_t position = start;
  if (IsDigit(c)) {
    while (position < length && !IsDigitPosition(position)) ++position;
    // Returning before Clear keeps the selected digits when no digit position is left for the key.
    if (position == length) return start;
    Clear(text, start, end);
    text[position] = c;
    return position + 1;
  }
  // A literal moves the cursor past the next position that holds it.
  const std::size_t literal = pattern_.find(c, position);
  if (literal == std::wstring::npos || literal >= length || IsDigitPosition(literal)) return start;
  Clear(text, start, end);
  return literal + 1;
}

std::size_t EditMask::Backspace(std::wstring& text, std::size_t start, std::size_t end) const {
  const std::size_t length = std::min(text.size(), pattern_.size());
  start = std::min(start, length);
  end = std::clamp(end, start, length);
  if (start != end) {
    Clear(text, start, end);
    return start;
  }
  // Back over literals to the digit before the cursor.
  std::size_t position = start;
  // With the cursor at 4 in 000,000 this passes the comma at 3, blanks position 2 and returns 2.
  while (position > 0) {
    --position;
    if (IsDigitPosition(position)) {
      text[position] = kBlank;
      return position;
    }
  }
  return start;
}

std::size_t EditMask::Delete(std::wstring& text, std::size_t start, std::size_t end) const {
  const std::size_t length = std::min(text.size(), pattern_.size());
  start = std::min(start, length);
  end = std::clamp(end, start, length);
  // A cursor on a literal changes nothing, since Clear skips it; at the end the range is empty.
  Clear(text, start, start != end ? end : std::min(start + 1, length));
  return start;
}

}  // namespace forms::detail
