/*
 * Builds JSON text by appending in call order. Key places the commas, using one flag per open
 * object, so the value calls need no knowledge of their position. The nesting is not checked: the
 * caller pairs BeginObject with EndObject, calls Key only inside an open object, and follows each
 * Key with one value or object. Keys and string values both pass through JsonString, which checks
 * the UTF-8 and escapes what JSON does not allow as it stands.
 */
#include "json_writer.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace cli {

namespace {

constexpr std::string_view kReplacement = "\\ufffd";
constexpr unsigned char kFirstPrintable = 0x20;

// The length of the valid UTF-8 sequence at the start of text, or 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text) {
  // The cast keeps bytes from 0x80 up from turning negative where char is signed. The text must
  // not be empty, as byte 0 is read at once.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t codePoint = 0;
  // The smallest code point that needs this length. The bytes C0 80 decode to 0, below 0x80, and
  // are refused as overlong.
  char32_t lowest = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, lowest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, lowest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, lowest = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (codePoint < lowest || codePoint > 0x10FFFF || surrogate) return 0;
  return length;
}

void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  if (static_cast<unsigned char>(c) < kFirstPrintable) {
    std::array<char, 8> code{};
    std::snprintf(code.data(), code.size(), "\\u%04x", static_cast<unsigned>(c));
    out += code.data();
    return;
  }
  out += c;
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    const std::size_t length = Utf8SequenceLength(text);
    if (length == 0) {
      out += kReplacement;
      // Skips one byte, not the whole supposed sequence, so that a valid character right after a
      // bad lead byte is kept.
      text.remove_prefix(1);
      continue;
    }
    if (length == 1) {
      AppendEscaped(out, text.front());
    } else {
      out += text.substr(0, length);
    }
    text.remove_prefix(length);
  }
  return out + "\"";
}

void JsonWriter::BeginObject() {
  text_ += '{';
  // The new object starts without members, so its first Key writes no comma; the enclosing
  // object's flag waits below it on the stack.
  hasMembers_.push_back(false);
}

void JsonWriter::EndObject() {
  text_ += '}';
  hasMembers_.pop_back();
}

void JsonWriter::Key(std::string_view name) {
  if (hasMembers_.back()) text_ += ',';
  hasMembers_.back() = true;
  text_ += JsonString(name);
  text_ += ':';
}

void JsonWriter::String(std::string_view text) { text_ += JsonString(text); }

void JsonWriter::Integer(std::int64_t value) { text_ += std::to_string(value); }

void JsonWriter::Decimal(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) {
    Null();
    return;
  }
  std::array<char, 64> number{};
  std::snprintf(number.data(), number.size(), "%.*f", kDecimals, *value);
  text_ += number.data();
}

void JsonWriter::Null() { text_ += "null"; }

}  // namespace cli
