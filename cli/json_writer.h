// A JSON text built member by member, for the one document that --json prints.
//
// Strings are taken as UTF-8; a byte that does not belong to a valid UTF-8 sequence (a device
// path on Linux may hold any bytes) becomes U+FFFD, so the document is always valid UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// text as a JSON string, quotes included: '"', '\\' and control characters escaped.
std::string JsonString(std::string_view text);

class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  // Names the next value of the open object.
  void Key(std::string_view name);

  void String(std::string_view text);
  void Integer(std::int64_t value);
  // Milliseconds and the like with kDecimals places; nothing (or a value that is not finite)
  // gives null.
  void Decimal(std::optional<double> value);
  void Null();

  const std::string& Text() const { return text_; }

  static constexpr int kDecimals = 3;

 private:
  std::string text_;
  std::vector<bool> hasMembers_;  // one entry per open object
};

}  // namespace cli
