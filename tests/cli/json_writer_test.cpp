#include "json_writer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

struct EscapeCase {
  const char* name;
  std::string text;
  std::string json;
};

class JsonStringEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(JsonStringEscape, GivesValidJsonText) {
  EXPECT_EQ(cli::JsonString(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStringEscape,
    ::testing::Values(
        EscapeCase{"Plain", "123456", "\"123456\""}, EscapeCase{"Empty", "", "\"\""},
        EscapeCase{"Quote", "a\"b", "\"a\\\"b\""},
        EscapeCase{"Backslash", "\\\\.\\COM5", "\"\\\\\\\\.\\\\COM5\""},
        EscapeCase{"LineEnds", "a\r\nb\t", "\"a\\r\\nb\\t\""},
        EscapeCase{"ControlBytes", std::string("\x00\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
        EscapeCase{"Delete", "\x7f", "\"\x7f\""}, EscapeCase{"Cyrillic", "КАССА1", "\"КАССА1\""},
        EscapeCase{"FourByteSequence", "\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
        // Windows-1251 bytes that nobody decoded are not UTF-8: each becomes U+FFFD.
        EscapeCase{"RawCp1251", "\xCA\xC0", "\"\\ufffd\\ufffd\""},
        EscapeCase{"TruncatedSequence", "a\xD0", "\"a\\ufffd\""},
        EscapeCase{"Overlong", "\xC0\xAF", "\"\\ufffd\\ufffd\""},
        EscapeCase{"Surrogate", "\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
        EscapeCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonWriter, MembersAreSeparatedAndObjectsNest) {
  cli::JsonWriter json;
  json.BeginObject();
  json.Key("port");
  json.String("COM1");
  json.Key("counters");
  json.BeginObject();
  json.Key("Total");
  json.Integer(20);
  json.Key("Ok");
  json.Integer(-2147483648LL);
  json.EndObject();
  json.Key("empty");
  json.BeginObject();
  json.EndObject();
  json.Key("id");
  json.Null();
  json.EndObject();
  EXPECT_EQ(json.Text(),
            "{\"port\":\"COM1\",\"counters\":{\"Total\":20,\"Ok\":-2147483648},\"empty\":{},"
            "\"id\":null}");
}

TEST(JsonWriter, DecimalsHaveThreePlacesAndNothingIsNull) {
  cli::JsonWriter json;
  json.BeginObject();
  json.Key("a");
  json.Decimal(25.0004);
  json.Key("b");
  json.Decimal(0.1236);
  json.Key("c");
  json.Decimal(std::nullopt);
  json.Key("d");
  json.Decimal(std::numeric_limits<double>::infinity());
  json.Key("e");
  json.Decimal(std::numeric_limits<double>::quiet_NaN());
  json.EndObject();
  EXPECT_EQ(json.Text(), "{\"a\":25.000,\"b\":0.124,\"c\":null,\"d\":null,\"e\":null}");
}

}  // namespace
