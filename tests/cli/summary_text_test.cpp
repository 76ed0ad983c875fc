/*
 * Checks the Russian texts shown to the user: the summaries of a link run and a scale run, and the
 * one-line live status. The link summary is compared line by line, so the order counts. The scale
 * summary is only searched for certain lines.
 */
#include "summary_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// getline drops the line ends, and a final newline adds no empty last element.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

TEST(SummaryText, LinkCountersStandUnderTheWindowsCaptionsInItsOrder) {
  auto report = std::make_unique<cli::LinkReport>();
  // Each counter has its own value, so two swapped captions would show; the total is deliberately
  // not the sum of the others.
  report->counters = TLinkCounters{7, 1, 2, 3, 4, 5, 6};
  report->lastId = std::string("\xCA\xC0\xD1\xD1\xC0\x31");
  report->reply.Add(1ms);
  const cli::LinkDescription description{{"COM1", "/dev/ttyUSB0"}, 9600, 16, "random"};
  const std::vector<std::string> lines = Lines(cli::LinkSummaryText(description, *report));
  const std::vector<std::string> expected = {
      "Порт: COM1 (/dev/ttyUSB0)",
      "Скорость: 9600",
      "Номер ЭККА: 16",
      "Частота посылки запросов (мс): Случайная",
      "Всего запросов: 7",
      "Без ошибок: 1",
      "Ошибка порта: 2",
      "Нет ответа от кассы: 3",
      "Неправильный ответ кассы: 4",
      "Нет конца блока данных: 5",
      "Нет контрольной суммы: 6",
      "Идентификационный номер ЭККА: КАССА1",
      "Период запросов, мс: среднее нет данных, p99 нет данных",
      "Время ответа, мс: медиана 1.000, p99 1.000, максимум 1.000 (ответов 1)",
  };
  // The first line of the summary is not compared, so the 14 expected lines need at least 15, and
  // the index below is shifted by one.
  ASSERT_GE(lines.size(), expected.size() + 1);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i + 1], expected[i]);
}

TEST(SummaryText, ScaleFiguresAndADevicePathAlone) {
  auto report = std::make_unique<cli::ScaleReport>();
  report->answered = 5;
  report->malformed = 1;
  report->silences = 2;
  const cli::ScaleDescription description{{{}, "/dev/ttyUSB1"}, 4800, "012,500", 10};
  const std::string text = cli::ScaleSummaryText(description, *report);
  // The newline ends each searched text, so that a count of 5 does not match 50.
  for (const char* line :
       {"Номер COM порта: /dev/ttyUSB1\n", "Таймаут: 10 секунд\n", "Отвечено запросов на вес: 5\n",
        "Некорректных запросов от кассы: 1\n", "Периодов без запроса на вес: 2\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  }
}

TEST(SummaryText, LiveLinesFitEightyColumnsWithLargeCounters) {
  auto report = std::make_unique<cli::LinkReport>();
  report->counters = TLinkCounters{9999999, 9999999, 9999999, 9999999, 9999999, 9999999, 9999999};
  report->lastId = "123456";
  const std::string line = cli::LinkLiveLine(*report);
  std::size_t columns = 0;
  // Counts UTF-8 characters, not bytes, by skipping continuation bytes (10xxxxxx). A Cyrillic
  // letter such as D0 9A adds one: D0 counts, 9A does not.
  for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  EXPECT_LE(columns, 80U) << line;
  EXPECT_NE(line.find("123456"), std::string::npos);
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

}  // namespace
