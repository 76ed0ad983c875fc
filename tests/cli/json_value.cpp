#include "json_value.h"

#include <cstdlib>

namespace clitest {

namespace {

// Built in place: GCC 12 takes a JsonValue moved into an optional for one whose string may be
// uninitialised (a false report, with the sanitizers' inlining).
template <typename T>
std::optional<JsonValue> Held(T content) {
  std::optional<JsonValue> held(std::in_place);
  held->value = std::move(content);
  return held;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<JsonValue> Document() {
    auto value = Value();
    Blanks();
    if (value && at_ != text_.size()) return Fail("text after the value");
    return value;
  }
  std::string error;

 private:
  std::optional<JsonValue> Fail(const std::string& why) {
    if (error.empty()) error = why + " at " + std::to_string(at_);
    return std::nullopt;
  }
  void Blanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t')) {
      ++at_;
    }
  }
  bool Take(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  std::optional<JsonValue> Value() {
    Blanks();
    if (at_ >= text_.size()) return Fail("no value");
    const char c = text_[at_];
    if (c == '{') return ObjectValue();
    if (c == '[') return ArrayValue();
    if (c == '"') {
      auto text = StringText();
      if (!text) return std::nullopt;
      return Held(std::move(*text));
    }
    if (Take("null")) return Held(nullptr);
    if (Take("true")) return Held(true);
    if (Take("false")) return Held(false);
    return NumberValue();
  }

  std::optional<JsonValue> NumberValue() {
    const std::size_t start = at_;
    while (at_ < text_.size() &&
           std::string_view("+-0123456789.eE").find(text_[at_]) != std::string_view::npos) {
      ++at_;
    }
    if (start == at_) return Fail("unexpected character");
    const std::string number(text_.substr(start, at_ - start));
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size()) return Fail("bad number");
    return Held(value);
  }

  static void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::optional<std::string> StringText() {
    ++at_;  // the opening quote
    std::string out;
    while (at_ < text_.size() && text_[at_] != '"') {
      const char c = text_[at_++];
      if (static_cast<unsigned char>(c) < 0x20) {
        Fail("control character in a string");
        return std::nullopt;
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) break;
      const char e = text_[at_++];
      const std::string_view simple = "\"\\/bfnrt";
      const std::string_view meant = "\"\\/\b\f\n\r\t";
      if (const auto i = simple.find(e); i != std::string_view::npos) {
        out += meant[i];
      } else if (e == 'u' && at_ + 4 <= text_.size()) {
        AppendUtf8(out, static_cast<unsigned>(
                            std::strtoul(std::string(text_.substr(at_, 4)).c_str(), nullptr, 16)));
        at_ += 4;
      } else {
        Fail("bad escape");
        return std::nullopt;
      }
    }
    if (at_ >= text_.size()) {
      Fail("unterminated string");
      return std::nullopt;
    }
    ++at_;
    return out;
  }

  std::optional<JsonValue> ObjectValue() {
    ++at_;
    auto object = std::make_shared<JsonValue::Object>();
    Blanks();
    if (Take("}")) return Held(object);
    do {
      Blanks();
      if (at_ >= text_.size() || text_[at_] != '"') return Fail("no key");
      auto key = StringText();
      if (!key) return std::nullopt;
      Blanks();
      if (!Take(":")) return Fail("no colon");
      auto value = Value();
      if (!value) return std::nullopt;
      if (!object->emplace(*key, *value).second) return Fail("repeated key " + *key);
      Blanks();
    } while (Take(","));
    if (!Take("}")) return Fail("no closing brace");
    return Held(object);
  }

  std::optional<JsonValue> ArrayValue() {
    ++at_;
    auto array = std::make_shared<JsonValue::Array>();
    Blanks();
    if (Take("]")) return Held(array);
    do {
      auto value = Value();
      if (!value) return std::nullopt;
      array->push_back(*value);
      Blanks();
    } while (Take(","));
    if (!Take("]")) return Fail("no closing bracket");
    return Held(array);
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

const JsonValue::Object* JsonValue::AsObject() const {
  const auto* object = std::get_if<std::shared_ptr<Object>>(&value);
  return object != nullptr ? object->get() : nullptr;
}

const JsonValue* JsonValue::Member(const std::string& key) const {
  const Object* object = AsObject();
  if (object == nullptr) return nullptr;
  const auto found = object->find(key);
  return found == object->end() ? nullptr : &found->second;
}

std::optional<JsonValue> ParseJson(std::string_view text, std::string* error) {
  Reader reader(text);
  auto value = reader.Document();
  if (error != nullptr) *error = reader.error;
  return value;
}

}  // namespace clitest
