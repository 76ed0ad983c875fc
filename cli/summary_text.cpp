/*
 * Turns a run's description and report into Russian text for a person. The summaries are built
 * line by line from a caption and a value, and the statistics pass through one formatter that puts
 * words in place of a missing figure. The live lines carry no line end, so the caller decides how
 * to show and replace them. IdText also serves the JSON document, so the id reads the same
 * everywhere.
 */
#include "summary_text.h"

#include <array>
#include <cstdio>
#include <optional>
#include <utility>

#include "cp1251.h"
#include "iso_time.h"
#include "rate_table.h"

namespace cli {

namespace {

// The captions of the link test window.
constexpr std::string_view kPortCaption = "Порт:";
constexpr std::string_view kSpeedCaption = "Скорость:";
constexpr std::string_view kRegisterCaption = "Номер ЭККА:";
constexpr std::string_view kRateCaption = "Частота посылки запросов (мс):";
constexpr std::string_view kRandomCaption = "Случайная";
constexpr std::string_view kContinuousCaption = "Непрерывно";
constexpr std::string_view kIdCaption = "Идентификационный номер ЭККА:";
// The captions of the scale test window.
constexpr std::string_view kScalePortCaption = "Номер COM порта:";
constexpr std::string_view kWeightCaption = "Контрольный вес, кг:";
constexpr std::string_view kTimeoutCaption = "Таймаут:";
constexpr std::string_view kSeconds = "секунд";

constexpr std::string_view kNoData = "нет данных";
constexpr std::string_view kNoId = "не получен";

// Three decimals: 1.5 gives "1.500". A missing value gives kNoData, so that it cannot be mistaken
// for a measured zero.
std::string Ms(std::optional<double> value) {
  if (!value) return std::string(kNoData);
  std::array<char, 48> text{};
  // A huge double in this format needs over 300 characters; snprintf then cuts the text at 47 and
  // still ends it with a null, so the buffer cannot overflow.
  std::snprintf(text.data(), text.size(), "%.3f", *value);
  return text.data();
}

std::string Line(std::string_view caption, const std::string& value) {
  return std::string(caption) + " " + value + "\n";
}

}  // namespace

std::string PortText(const PortDescription& line) {
  // A device given directly has no COM name, so the path stands alone.
  if (line.port.empty()) return line.device;
  // On Windows a COM name without an entry in [Ports] stands for itself.
  if (line.device.empty() || line.device == line.port) return line.port;
  return line.port + " (" + line.device + ")";
}

namespace {

// The two words are matched exactly as they were given to --rate. Other values, such as "300",
// pass through unchanged, because the caption already names the milliseconds.
std::string RateText(const std::string& rate) {
  if (rate == "random") return std::string(kRandomCaption);
  if (rate == "continuous") return std::string(kContinuousCaption);
  return rate;
}

// The count of timed replies stands beside the figures so that a reader can judge how much they
// rest on; a percentile of three replies says little.
std::string ReplyLine(const DurationStats& reply) {
  return "Время ответа, мс: медиана " + Ms(reply.PercentileMs(0.5)) + ", p99 " +
         Ms(reply.PercentileMs(0.99)) + ", максимум " + Ms(reply.MaxMs()) + " (ответов " +
         std::to_string(reply.Count()) + ")\n";
}

std::string TimesLine(const RunTimes& times) {
  return "Начало: " + IsoTimeUtc(times.started) + ", конец: " + IsoTimeUtc(times.ended) + "\n";
}

}  // namespace

// The one place where the id's bytes become text. The reports keep the raw bytes, and decoding
// them a second time would garble the letters, so callers must pass the bytes and not a text made
// here.
std::string IdText(const std::string& cp1251) { return forms::DecodeCp1251(cp1251); }

std::string LinkSummaryText(const LinkDescription& description, const LinkReport& report) {
  const TLinkCounters& c = report.counters;
  std::string text = "Тест связи с ЭККА\n";
  text += Line(kPortCaption, PortText(description.line));
  text += Line(kSpeedCaption, std::to_string(description.speed));
  text += Line(kRegisterCaption, std::to_string(description.registerNumber));
  text += Line(kRateCaption, RateText(description.rate));
  // The counters under the window's labels, top to bottom as the window shows them.
  const std::array<std::pair<std::string_view, std::int32_t>, 7> counters{{
      {"Всего запросов:", c.Total},
      {"Без ошибок:", c.Ok},
      {"Ошибка порта:", c.PortError},
      {"Нет ответа от кассы:", c.NoReply},
      {"Неправильный ответ кассы:", c.BadReply},
      {"Нет конца блока данных:", c.NoBlockEnd},
      {"Нет контрольной суммы:", c.NoChecksum},
  }};
  // A new counter needs a row and a larger array size above. If it counts an error, it also
  // belongs in the sum of LinkLiveLine, and LinkJson has a list of its own.
  for (const auto& [caption, value] : counters) text += Line(caption, std::to_string(value));
  // Without an Ok poll there is no id, and the line says so instead of ending after the caption.
  text += Line(kIdCaption, report.lastId ? IdText(*report.lastId) : std::string(kNoId));
  text += "Период запросов, мс: среднее " + Ms(report.period.MeanMs()) + ", p99 " +
          Ms(report.period.PercentileMs(0.99)) + "\n";
  text += ReplyLine(report.reply);
  text += TimesLine(report.times);
  return text;
}

std::string ScaleSummaryText(const ScaleDescription& description, const ScaleReport& report) {
  std::string text = "Тест весового адаптера\n";
  text += Line(kScalePortCaption, PortText(description.line));
  text += Line(kWeightCaption, description.weight);
  // The unit follows the number here, unlike the weight, whose caption holds it: 10 gives
  // "Таймаут: 10 секунд".
  text += Line(kTimeoutCaption,
               std::to_string(description.timeoutSeconds) + " " + std::string(kSeconds));
  text += Line("Отвечено запросов на вес:", std::to_string(report.answered));
  text += Line("Некорректных запросов от кассы:", std::to_string(report.malformed));
  text += Line("Периодов без запроса на вес:", std::to_string(report.silences));
  text += ReplyLine(report.reply);
  text += TimesLine(report.times);
  return text;
}

// The sum begins with a 64-bit value, so every addition is done in 64 bits and five 32-bit
// counters cannot overflow it. With Total 100, Ok 97, PortError 1, NoReply 2 and the rest 0, the
// line reads "Всего 100  без ошибок 97  с ошибками 3".
std::string LinkLiveLine(const LinkReport& report) {
  const TLinkCounters& c = report.counters;
  // The five error counters in one figure; the summary gives each under its caption.
  const std::int64_t errors =
      std::int64_t{c.PortError} + c.NoReply + c.BadReply + c.NoBlockEnd + c.NoChecksum;
  std::string line = "Всего " + std::to_string(c.Total) + "  без ошибок " + std::to_string(c.Ok) +
                     "  с ошибками " + std::to_string(errors);
  // The id joins the line only once a poll has yielded one, so the line can grow during a run.
  if (report.lastId) line += "  ID " + IdText(*report.lastId);
  return line;
}

std::string ScaleLiveLine(const ScaleReport& report) {
  return "Отвечено " + std::to_string(report.answered) + "  некорректных " +
         std::to_string(report.malformed) + "  без запроса " + std::to_string(report.silences);
}

}  // namespace cli
