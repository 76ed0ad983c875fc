/*
 * Turns the words of the command line into options, a wish for help or the version, or a one-line
 * error. ParseCommandLine first looks for the help and version words, then splits the rest into
 * one command and a list of options found in kOptions. Values are applied only once the command is
 * known, through the function each table entry holds, and the rules between options are checked
 * last. The first error ends the parse, and Failure makes sure that it stays on one line.
 */
#include "cli_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <vector>

#include "com_port.h"
#include "link_selection.h"
#include "rate_table.h"
#include "watchdog_interval.h"

namespace cli {

namespace {

constexpr std::int64_t kLargestCount = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kLongestDurationSeconds = std::numeric_limits<std::int32_t>::max();
// The error text of --register spells out 0 to 16 by itself; change both together.
constexpr int kHighestRegister = 16;
// The watchdog's interval is held to the longest a timer takes; whole seconds within it.
constexpr std::int64_t kLongestTimeoutSeconds = kLongestWatchdogIntervalMs / 1000;
constexpr std::string_view kRandomWord = "random";
constexpr std::string_view kContinuousWord = "continuous";

// The same text in two roles: this one is compared with a whole word, kLongPrefix with the
// beginning of one.
constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kLongPrefix = "--";
constexpr std::string_view kShortHelp = "-h";
constexpr std::string_view kLongHelp = "--help";
constexpr std::string_view kVersion = "--version";

enum class For { Both, Link, Scale };

// A plain function pointer, which a lambda without captures converts to, so the table can be
// constexpr. An option that takes no value gets an empty one.
struct Option {
  std::string_view name;
  For commands;
  bool takesValue;
  // Applies the value; returns the error line or empty.
  std::string (*apply)(std::string_view value, CliOptions& options);
};

std::optional<std::int64_t> Number(std::string_view text, std::int64_t lowest,
                                   std::int64_t highest) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the text: "12x", " 5", "+5" and an empty text are refused, as is one too
  // large for 64 bits. "-5" parses and then fails on the range.
  if (error != std::errc{} || end != text.data() + text.size() || value < lowest ||
      value > highest) {
    return std::nullopt;
  }
  return value;
}

// For --register with 17 this gives: --register: номер ЭККА от 0 до 16, а не «17».
std::string Refused(std::string_view name, std::string_view expected, std::string_view value) {
  return std::string(name) + ": " + std::string(expected) + ", а не «" + std::string(value) + "»";
}

std::string WholeNumber(std::string_view name, std::string_view value, std::int64_t lowest,
                        std::int64_t highest, std::optional<std::int64_t>& target) {
  // A refused value also clears target, so it never keeps an older number beside an error.
  target = Number(value, lowest, highest);
  if (target) return {};
  return Refused(
      name, "целое число от " + std::to_string(lowest) + " до " + std::to_string(highest), value);
}

std::string SpeedList() {
  std::string list;
  for (const std::int32_t speed : linkselect::kLinkSpeeds) {
    if (!list.empty()) list += ", ";
    list += std::to_string(speed);
  }
  return list;
}

std::string RateList() {
  std::string list;
  for (int item = 0; item < linkrate::kRateCount; ++item) {
    // Items without a start interval are left out, and so is the continuous one, which is listed
    // by its word. Each number brings its own ", ", so the first word follows without a join.
    if (const auto interval = linkrate::StartInterval(item);
        interval && item != linkrate::kContinuousIndex) {
      list += std::to_string(*interval) + ", ";
    }
  }
  return list + std::string(kRandomWord) + " или " + std::string(kContinuousWord);
}

// The rate item that a --rate value names: a fixed interval of the table in milliseconds, or
// one of the two words.
std::optional<int> RateItem(std::string_view value) {
  if (value == kRandomWord) return linkrate::kRandomIndex;
  if (value == kContinuousWord) return linkrate::kContinuousIndex;
  const auto ms = Number(value, 1, std::numeric_limits<std::int32_t>::max());
  // Without a valid number ms is empty and the loop ends before its first step.
  for (int item = 0; ms && item < linkrate::kRateCount; ++item) {
    // The match is exact, with no rounding to the nearest interval. An item without an interval
    // equals no number, and the continuous item is skipped because only its word may choose it.
    if (item != linkrate::kContinuousIndex && linkrate::StartInterval(item) == *ms) return item;
  }
  return std::nullopt;
}

// Three digits, a comma and three digits: what the window's weight box lets one type.
bool IsWeight(std::string_view value) {
  constexpr std::size_t kWeightLength = 7;
  constexpr std::size_t kCommaPosition = 3;
  if (value.size() != kWeightLength) return false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // "012,500" passes; "12,500" has six characters and fails on the length, "012.500" fails at
    // position 3.
    const bool ok = i == kCommaPosition ? value[i] == ',' : value[i] >= '0' && value[i] <= '9';
    if (!ok) return false;
  }
  return true;
}

// A lambda's return statements must all have one type, and a bare {} has none to deduce. This
// gives the success case the std::string that Refused returns.
std::string NoError() { return {}; }

// The size must equal the number of entries: a larger one would add an entry with an empty name
// and a null apply. An entry's position is also its index in ParseCommandLine's seen.
constexpr std::array<Option, 13> kOptions = {{
    {"--port", For::Both, true,
     [](std::string_view v, CliOptions& o) {
       const auto number = serial::ComPortNumber(v);
       if (!number) return Refused("--port", "имя порта от COM1 до COM9", v);
       // The name is made again from the number, not kept as typed. ComPortName counts from zero,
       // so COM1 asks for index 0.
       o.port = serial::ComPortName(*number - 1);
       return NoError();
     }},
    {"--device", For::Both, true,
     [](std::string_view v, CliOptions& o) {
       o.device = std::string(v);
       // An empty path must fail here, since the check at the end of the parse takes an empty
       // device for one not given.
       return v.empty() ? std::string("--device: нужен путь к устройству") : NoError();
     }},
    {"--speed", For::Link, true,
     [](std::string_view v, CliOptions& o) {
       // The upper bound keeps the value within 32 bits, so the casts below can't change it.
       const auto speed = Number(v, 1, std::numeric_limits<std::int32_t>::max());
       if (!speed || !linkselect::SpeedItemIndex(static_cast<std::int32_t>(*speed))) {
         return Refused("--speed", "скорость из списка " + SpeedList(), v);
       }
       o.speed = static_cast<std::int32_t>(*speed);
       return NoError();
     }},
    {"--register", For::Link, true,
     [](std::string_view v, CliOptions& o) {
       const auto number = Number(v, 0, kHighestRegister);
       if (!number) return Refused("--register", "номер ЭККА от 0 до 16", v);
       o.registerNumber = static_cast<int>(*number);
       return NoError();
     }},
    {"--rate", For::Link, true,
     [](std::string_view v, CliOptions& o) {
       const auto item = RateItem(v);
       if (!item) return Refused("--rate", "частота в мс " + RateList(), v);
       o.rate = RateChoice{*item, std::string(v)};
       return NoError();
     }},
    {"--count", For::Both, true,
     [](std::string_view v, CliOptions& o) {
       return WholeNumber("--count", v, 1, kLargestCount, o.count);
     }},
    {"--duration", For::Both, true,
     [](std::string_view v, CliOptions& o) {
       return WholeNumber("--duration", v, 1, kLongestDurationSeconds, o.durationSeconds);
     }},
    {"--json", For::Both, false,
     [](std::string_view, CliOptions& o) {
       o.json = true;
       return NoError();
     }},
    {"--trace", For::Both, false,
     [](std::string_view, CliOptions& o) {
       o.trace = true;
       return NoError();
     }},
    {"--expect-ok", For::Link, true,
     [](std::string_view v, CliOptions& o) {
       return WholeNumber("--expect-ok", v, 1, kLargestCount, o.expectOk);
     }},
    {"--weight", For::Scale, true,
     [](std::string_view v, CliOptions& o) {
       if (!IsWeight(v)) return Refused("--weight", "вес в виде 012,500", v);
       o.weight = std::string(v);
       return NoError();
     }},
    {"--timeout", For::Scale, true,
     [](std::string_view v, CliOptions& o) {
       // Goes through a local because WholeNumber fills a 64-bit optional and the field takes 32
       // bits. Zero is accepted here, unlike in the counts, and a refused value leaves the field
       // alone.
       std::optional<std::int64_t> seconds;
       std::string error = WholeNumber("--timeout", v, 0, kLongestTimeoutSeconds, seconds);
       if (seconds) o.timeoutSeconds = static_cast<std::int32_t>(*seconds);
       return error;
     }},
    {"--expect-requests", For::Scale, true,
     [](std::string_view v, CliOptions& o) {
       return WholeNumber("--expect-requests", v, 1, kLargestCount, o.expectRequests);
     }},
}};

bool AllowedFor(For commands, Command command) {
  // Compares two yes-or-no answers: a Link option with the link command is true == true, a Scale
  // option with the scale command false == false, both allowed. A mixed pair differs and is
  // refused.
  return commands == For::Both || (commands == For::Link) == (command == Command::Link);
}

std::string_view CommandWord(Command command) {
  return command == Command::Link ? "link" : "scale";
}

// An error is one line: a control character that came with a value is shown as \xNN.
std::string OneLine(std::string_view text) {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  constexpr unsigned char kFirstPrintable = 0x20;
  constexpr unsigned char kDelete = 0x7F;
  std::string line;
  for (const char c : text) {
    // Made unsigned so that the UTF-8 bytes of Cyrillic text, above 0x7F, are not negative: they
    // would pass for control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < kFirstPrintable || byte == kDelete) {
      line += "\\x";
      // High half first: a line feed, 0x0A, gives 0 and then 10, the digit A, so \x0A.
      line += kHexDigits[byte >> 4];
      line += kHexDigits[byte & 0x0F];
    } else {
      line += c;
    }
  }
  return line;
}

ParsedCommandLine Failure(const std::string& error) {
  return {std::nullopt, false, false, OneLine(error)};
}

// The value is a view into the caller's words, used only while ParseCommandLine runs; options that
// keep text copy it into a string.
struct GivenOption {
  const Option* option = nullptr;
  std::string_view value;
};

}  // namespace

RateChoice DefaultRate() {
  // An index into the rate table, so a change in the table's order must be followed here, and the
  // text beside it must name the same rate.
  constexpr int kDesignRateItem = 11;  // 300 ms, the window's design choice
  return RateChoice{kDesignRateItem, "300"};
}

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args) {
  // Past "--" a word such as --help is an ordinary word, so the search ends there.
  const auto optionsEnd = std::find(args.begin(), args.end(), kEndOfOptions);
  // Runs before any other check, so help wins over errors elsewhere on the line. It doesn't know
  // which words are values: "--device -h" shows help.
  for (auto word = args.begin(); word != optionsEnd; ++word) {
    if (*word == kShortHelp || *word == kLongHelp) return {std::nullopt, true, false, {}};
    if (*word == kVersion) return {std::nullopt, false, true, {}};
  }

  std::optional<std::string_view> commandWord;
  std::vector<GivenOption> given;
  std::array<bool, kOptions.size()> seen{};
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view word = args[i];
    if (!optionsEnded && word == kEndOfOptions) {
      optionsEnded = true;
      continue;
    }
    // Every word after "--" counts as a command, as does an empty one, and only one is accepted. A
    // lone "-" goes on to the options and is refused as unknown.
    if (optionsEnded || word.empty() || word.front() != '-') {
      if (commandWord) {
        return Failure("лишнее слово «" + std::string(word) + "»: команда уже указана, " +
                       std::string(*commandWord));
      }
      commandWord = word;
      continue;
    }
    // Only the first equals sign splits: "--device=a=b" gives the value "a=b". Without one, find
    // returns npos and substr takes the whole word as the name.
    const std::size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    const auto option = std::find_if(kOptions.begin(), kOptions.end(),
                                     [&](const Option& o) { return o.name == name; });
    if (!word.starts_with(kLongPrefix) || option == kOptions.end()) {
      return Failure("неизвестный параметр " + std::string(name));
    }
    const auto index = static_cast<std::size_t>(option - kOptions.begin());
    // A repeat is refused even with the same value, so no option silently overrides an earlier
    // one.
    if (seen[index]) return Failure("параметр " + std::string(name) + " указан дважды");
    seen[index] = true;
    GivenOption entry{&*option, {}};
    if (equals != std::string_view::npos) {
      // The sign alone is enough: "--json=" is refused although its value is empty.
      if (!option->takesValue) {
        return Failure("параметр " + std::string(name) + " не принимает значения");
      }
      entry.value = word.substr(equals + 1);
    } else if (option->takesValue) {
      if (i + 1 >= args.size()) {
        return Failure("параметру " + std::string(name) + " нужно значение");
      }
      // The next word is the value whatever it looks like, and the step of i keeps it from being
      // read again. "--count -5" hands over "-5", which the range then refuses.
      entry.value = args[++i];
    }
    given.push_back(entry);
  }

  if (!commandWord) return Failure("нужна команда: link или scale");
  CliOptions options;
  options.rate = DefaultRate();
  if (*commandWord == "link") {
    options.command = Command::Link;
  } else if (*commandWord == "scale") {
    options.command = Command::Scale;
  } else {
    return Failure("неизвестная команда «" + std::string(*commandWord) + "»: link или scale");
  }
  // Applied only now so that options may stand before the command as well as after it. They go in
  // the order given, so the first bad one is the one reported.
  for (const GivenOption& entry : given) {
    if (!AllowedFor(entry.option->commands, options.command)) {
      return Failure("параметр " + std::string(entry.option->name) + " не относится к команде " +
                     std::string(CommandWord(options.command)));
    }
    if (std::string error = entry.option->apply(entry.value, options); !error.empty()) {
      return Failure(error);
    }
  }
  // Equal means both empty or both filled: exactly one of the two must be given.
  if (options.port.empty() == options.device.empty()) {
    return Failure("укажите либо --port COMn, либо --device ПУТЬ");
  }
  if (options.count && options.durationSeconds) {
    return Failure("--count и --duration вместе не указываются: выберите одно");
  }
  return {std::move(options), false, false, {}};
}

}  // namespace cli
