/*
 * Fills link and scale reports by hand, turns them into JSON text with LinkJson and ScaleJson,
 * parses that text back and checks the fields one by one. Parsed does the parsing, and NumberAt
 * reads a number one level down. NumberAt tolerates a missing key, while the direct look-ups need
 * the key to be there.
 */
#include "report_json.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "json_value.h"

namespace {

using namespace std::chrono_literals;
using clitest::JsonValue;
using clitest::ParseJson;

// Midnight UTC, since sys_days counts whole days; six seconds later must therefore read
// 00:00:06.000Z.
const std::chrono::system_clock::time_point kStarted{
    std::chrono::sys_days{std::chrono::year{2027} / 1 / 2}};

// Text that does not parse fails the test with the parser's error and the text itself. EXPECT does
// not stop the run, so a JSON null is returned in place of the document.
JsonValue Parsed(const std::string& text) {
  std::string error;
  auto value = ParseJson(text, &error);
  EXPECT_TRUE(value) << error << "\n" << text;
  return value.value_or(JsonValue{nullptr});
}

// Gives -1 when the object or the key is missing or the member is not a number, so expected values
// must stay non-negative for a missing one to fail the check.
double NumberAt(const JsonValue& document, const std::string& object, const std::string& key) {
  const JsonValue* outer = document.Member(object);
  const JsonValue* inner = outer != nullptr ? outer->Member(key) : nullptr;
  return inner != nullptr && inner->Number() != nullptr ? *inner->Number() : -1.0;
}

cli::LinkDescription Link() {
  return cli::LinkDescription{{"COM1", "/dev/ttyUSB0"}, 38400, 1, "300"};
}

TEST(ReportJson, LinkDocumentFieldByField) {
  auto report = std::make_unique<cli::LinkReport>();
  // The order is Total, Ok, PortError, NoReply, BadReply, NoBlockEnd, NoChecksum. The total is the
  // sum of the rest: 17 + 0 + 1 + 1 + 0 + 1 = 20.
  report->counters = TLinkCounters{20, 17, 0, 1, 1, 0, 1};
  // The last character is written as \x31 because a plain 1 after \xC0 would be read as part of
  // that hex escape.
  report->lastId = std::string("\xCA\xC0\xD1\xD1\xC0\x31");  // "КАССА1" in Windows-1251
  report->period.Add(300ms);
  report->period.Add(302ms);
  report->reply.Add(400us);
  report->times = {kStarted, kStarted + 6s};
  const JsonValue doc = Parsed(cli::LinkJson(Link(), *report, std::nullopt));

  EXPECT_EQ(*doc.Member("command")->String(), "link");
  EXPECT_EQ(*doc.Member("port")->String(), "COM1");
  EXPECT_EQ(*doc.Member("device")->String(), "/dev/ttyUSB0");
  EXPECT_EQ(*doc.Member("speed")->Number(), 38400);
  EXPECT_EQ(*doc.Member("register")->Number(), 1);
  EXPECT_EQ(*doc.Member("rate")->String(), "300");
  const std::pair<const char*, double> counters[] = {
      {"Total", 20},   {"Ok", 17},        {"PortError", 0}, {"NoReply", 1},
      {"BadReply", 1}, {"NoBlockEnd", 0}, {"NoChecksum", 1}};
  for (const auto& [key, value] : counters) EXPECT_EQ(NumberAt(doc, "counters", key), value) << key;
  // The loop above would not notice an extra counter; the size does.
  EXPECT_EQ(doc.Member("counters")->AsObject()->size(), 7U);
  EXPECT_EQ(*doc.Member("id")->String(), "КАССА1");
  EXPECT_DOUBLE_EQ(NumberAt(doc, "period_ms", "mean"), 301.0);
  // The mean must be exactly (300 + 302) / 2, but the percentile may lie anywhere from 299 to 305
  // ms.
  EXPECT_NEAR(NumberAt(doc, "period_ms", "p99"), 302.0, 3.0);
  EXPECT_DOUBLE_EQ(NumberAt(doc, "reply_ms", "max"), 0.4);
  EXPECT_EQ(*doc.Member("started")->String(), "2027-01-02T00:00:00.000Z");
  EXPECT_EQ(*doc.Member("ended")->String(), "2027-01-02T00:00:06.000Z");
  // Without a failure the key is absent, not present with a null value.
  EXPECT_FALSE(doc.Member("error"));
}

TEST(ReportJson, APortThatDidNotOpenGivesItsKindAndNoFigures) {
  auto report = std::make_unique<cli::LinkReport>();
  report->counters.PortError = 1;
  report->times = {kStarted, kStarted};
  cli::LinkDescription description = Link();
  // A line with a device path but no COM name must give a null port.
  description.line = {{}, "/dev/ttyUSB7"};
  const cli::OpenFailure failure{
      {serial::PortErrorKind::NoSuchDevice, "/dev/ttyUSB7: No such file or directory", {}},
      "Устройство не найдено"};
  const JsonValue doc = Parsed(cli::LinkJson(description, *report, failure));

  EXPECT_TRUE(doc.Member("port")->IsNull());
  EXPECT_TRUE(doc.Member("id")->IsNull());
  // With no samples the period and reply objects are still there, and their figures are null.
  EXPECT_TRUE(doc.Member("period_ms")->Member("mean")->IsNull());
  EXPECT_TRUE(doc.Member("reply_ms")->Member("median")->IsNull());
  EXPECT_EQ(NumberAt(doc, "counters", "PortError"), 1);
  const JsonValue* error = doc.Member("error");
  // Stops the test here, because the checks below dereference the pointer.
  ASSERT_TRUE(error);
  EXPECT_EQ(*error->Member("kind")->String(), "NoSuchDevice");
  EXPECT_EQ(*error->Member("text")->String(), "Устройство не найдено");
  EXPECT_EQ(*error->Member("os")->String(), "/dev/ttyUSB7: No such file or directory");
}

TEST(ReportJson, ScaleDocumentFieldByField) {
  auto report = std::make_unique<cli::ScaleReport>();
  report->answered = 12;
  report->malformed = 2;
  report->silences = 3;
  // A single sample is its own median: 120 us becomes 0.12 ms.
  report->reply.Add(120us);
  report->times = {kStarted, kStarted + 1min};
  const cli::ScaleDescription description{{"COM2", "/dev/ttyS1"}, 4800, "012,500", 10};
  const JsonValue doc = Parsed(cli::ScaleJson(description, *report, std::nullopt));

  EXPECT_EQ(*doc.Member("command")->String(), "scale");
  EXPECT_EQ(*doc.Member("port")->String(), "COM2");
  EXPECT_EQ(*doc.Member("speed")->Number(), 4800);
  EXPECT_EQ(*doc.Member("weight")->String(), "012,500");
  EXPECT_EQ(*doc.Member("timeout")->Number(), 10);
  EXPECT_EQ(*doc.Member("answered")->Number(), 12);
  EXPECT_EQ(*doc.Member("malformed")->Number(), 2);
  EXPECT_EQ(*doc.Member("silences")->Number(), 3);
  EXPECT_DOUBLE_EQ(NumberAt(doc, "reply_ms", "median"), 0.12);
  EXPECT_EQ(*doc.Member("ended")->String(), "2027-01-02T00:01:00.000Z");
}

}  // namespace
