// Edit boxes over the fake's records; the masked box's editing is the keyboard's (fake_keyboard).
#include <utility>

#include "native_controls.h"

namespace forms::detail {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuation = 0x80;
constexpr char32_t kOneByteEnd = 0x80;
constexpr char32_t kTwoBytesEnd = 0x800;
constexpr char32_t kThreeBytesEnd = 0x10000;

// The payload bits of a lead byte and the length of its sequence.
std::pair<char32_t, std::size_t> Lead(unsigned char byte) {
  // The tests run from the highest lead byte down, so each needs just a lower bound. 0xC3 gives
  // the payload 3 and a length of 2.
  if (byte < 0x80) return {byte, 1};
  if (byte >= 0xF0) return {byte & 0x07u, 4};
  if (byte >= 0xE0) return {byte & 0x0Fu, 3};
  if (byte >= 0xC0) return {byte & 0x1Fu, 2};
  // What is left is 0x80 to 0xBF, a continuation byte with no lead before it; it counts as one
  // whole bad character.
  return {kReplacement, 1};
}

}  // namespace

std::string EditText(const NativeWidget* edit) { return edit->text; }

void AssignEditText(NativeWidget* edit, std::string_view utf8Text) {
  edit->text = std::string(utf8Text);
  // The cursor goes to the start here, while SetComboEditText puts it at the end.
  edit->cursor = 0;
  edit->selectionStart.reset();
}

bool EditReadOnly(const NativeWidget* edit) { return edit->readOnly; }

void SetEditReadOnly(NativeWidget* edit, bool readOnly) { edit->readOnly = readOnly; }

void SetEditMask(NativeWidget* edit, std::string_view pattern) {
  edit->mask = EditMask(WideText(pattern));
  // An empty mask leaves the text and the length limit as they were.
  if (edit->mask.Empty()) return;
  edit->maxLength = static_cast<int>(edit->mask.Length());
  // The text already in the box is fitted to the new mask, in wide characters, since the mask
  // counts characters and not bytes.
  edit->text = Utf8Text(edit->mask.Fit(WideText(edit->text)));
}

void SetTextLimit(NativeWidget* edit, int maxLength) { edit->maxLength = maxLength; }

// wchar_t holds a whole code point here, as on Linux.
std::wstring WideText(std::string_view utf8Text) {
  std::wstring out;
  std::size_t i = 0;
  while (i < utf8Text.size()) {
    auto [code, length] = Lead(static_cast<unsigned char>(utf8Text[i]));
    std::size_t taken = 1;
    for (; taken < length && i + taken < utf8Text.size(); ++taken) {
      const auto next = static_cast<unsigned char>(utf8Text[i + taken]);
      // The byte that breaks the sequence is not taken, so it starts the next character: C3 41
      // gives a replacement character and then A.
      if ((next & kContinuationMask) != kContinuation) break;
      // Each continuation byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
      code = (code << 6) | (next & 0x3Fu);
    }
    // A sequence cut short, by a wrong byte or by the end of the text, becomes one replacement
    // character for all the bytes taken. At least one byte is taken each time, so the loop ends.
    out.push_back(static_cast<wchar_t>(taken == length ? code : kReplacement));
    i += taken;
  }
  return out;
}

std::string Utf8Text(std::wstring_view text) {
  std::string out;
  for (const wchar_t wide : text) {
    const auto c = static_cast<char32_t>(wide);
    // Each limit is the first code point that needs one byte more.
    if (c < kOneByteEnd) {
      out.push_back(static_cast<char>(c));
    } else if (c < kTwoBytesEnd) {
      // The reverse of WideText: 0xE9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < kThreeBytesEnd) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      // The lead byte holds the top three bits and each later byte six more: 0x1F600 becomes F0 9F
      // 98 80.
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace forms::detail
