// A small JSON reader for the tests, so that a document is checked member by member rather
// than by its text: objects, arrays, strings (with \u escapes), numbers, true, false, null.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace clitest {

struct JsonValue {
  using Object = std::map<std::string, JsonValue>;
  using Array = std::vector<JsonValue>;
  std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<Object>,
               std::shared_ptr<Array>>
      value;

  bool IsNull() const { return std::holds_alternative<std::nullptr_t>(value); }
  const double* Number() const { return std::get_if<double>(&value); }
  const std::string* String() const { return std::get_if<std::string>(&value); }
  const Object* AsObject() const;
  // The member key of an object; nullptr when this is no object or it has no such member.
  const JsonValue* Member(const std::string& key) const;
};

// The document, or nothing when text is not exactly one JSON value (white space around it
// allowed); error says where it went wrong.
std::optional<JsonValue> ParseJson(std::string_view text, std::string* error = nullptr);

}  // namespace clitest
