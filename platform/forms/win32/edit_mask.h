// The editing rules of a masked edit box, as the Qt backend's input mask applies them: one
// character per mask position, literals never move, an empty digit position is a blank,
// typing overwrites, and the keys that delete clear positions instead of closing gaps.
// Mask characters: '0' a required digit, '9' an optional digit, anything else a literal.
#pragma once

#include <string>
#include <string_view>

#include "mask_text.h"

namespace forms::detail {

class EditMask {
 public:
  static constexpr wchar_t kBlank = static_cast<wchar_t>(kMaskBlank);

  explicit EditMask(std::wstring_view pattern = {});

  bool Empty() const { return pattern_.empty(); }
  std::size_t Length() const { return pattern_.size(); }

  // An assigned text fitted to the mask: digits and blanks fill the digit positions in order,
  // a literal of the text that matches the mask's next literal closes the digits before it,
  // and other characters are dropped. A fitted text fits as it stands.
  std::wstring Fit(std::wstring_view text) const;

  // The editing steps. text has one character per position; [start, end) is the selection
  // (start == end: the cursor). Each step changes text and returns the new cursor position.
  // A character that fits nowhere changes nothing.
  std::size_t Type(std::wstring& text, std::size_t start, std::size_t end, wchar_t c) const;
  std::size_t Backspace(std::wstring& text, std::size_t start, std::size_t end) const;
  std::size_t Delete(std::wstring& text, std::size_t start, std::size_t end) const;

 private:
  bool IsDigitPosition(std::size_t position) const;
  void Clear(std::wstring& text, std::size_t start, std::size_t end) const;
  std::wstring pattern_;
};

}  // namespace forms::detail
