// Edit masks as the window designs write them ("000,000;1;_"), and the editing rules of a
// masked edit box, the same on every backend: one character per mask position, literals never
// move, an empty digit position is a blank, typing overwrites, and the keys that delete clear
// positions instead of closing gaps. The mask governs what is typed; a text the program assigns
// keeps its characters.
#pragma once

#include <string>
#include <string_view>

namespace forms::detail {

inline constexpr char kMaskRequiredDigit = '0';
inline constexpr char kMaskOptionalDigit = '9';
inline constexpr char kMaskFieldSeparator = ';';
// What an empty digit position reads as.
inline constexpr char kMaskBlank = ' ';

// The positions of a mask, without the fields after ';' (whether literals are kept, the
// blank character): literals are always kept here and blanks read as kMaskBlank.
constexpr std::string_view MaskPattern(std::string_view mask) {
  return mask.substr(0, mask.find(kMaskFieldSeparator));
}

constexpr bool IsMaskDigit(char position) {
  return position == kMaskRequiredDigit || position == kMaskOptionalDigit;
}

class EditMask {
 public:
  static constexpr wchar_t kBlank = static_cast<wchar_t>(kMaskBlank);

  explicit EditMask(std::wstring_view pattern = {});

  bool Empty() const { return pattern_.empty(); }
  std::size_t Length() const { return pattern_.size(); }

  // An assigned text laid on the mask: its characters, whatever they are, fill the digit
  // positions in order; a character of the text that is the mask's next literal closes the
  // digit positions before it (they read as blanks); the literals stand where the mask puts
  // them, and what is left over at the end is dropped. A text that fits stays as it is.
  std::wstring Fit(std::wstring_view text) const;

  // The editing steps. text has one character per position; [start, end) is the selection
  // (start == end: the cursor). Each step changes text and returns the new cursor position.
  // Only digits are typed into digit positions; a character that fits nowhere changes nothing.
  std::size_t Type(std::wstring& text, std::size_t start, std::size_t end, wchar_t c) const;
  std::size_t Backspace(std::wstring& text, std::size_t start, std::size_t end) const;
  std::size_t Delete(std::wstring& text, std::size_t start, std::size_t end) const;

 private:
  bool IsDigitPosition(std::size_t position) const;
  void Clear(std::wstring& text, std::size_t start, std::size_t end) const;
  std::wstring pattern_;
};

}  // namespace forms::detail
