/*
 * Reads one trace_pipe line into a TraceLine, without copying its text. ParseTraceLine tries the
 * loss notice first, then looks for an event by its CPU field, since a thread's name has no fixed
 * form and the line cannot simply be split at blanks. CpuField proposes a place, and EventAround
 * accepts it only if a thread id can be read to its left and a time and some event text to its
 * right. Otherwise the search goes on further right, and a line with no fitting place comes back
 * as Other.
 */
#include "trace_line.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace bench {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kCpuOpen = " [";
constexpr char kCpuClose = ']';
constexpr char kIdDash = '-';
constexpr char kTgidOpen = '(';
constexpr char kTgidClose = ')';
constexpr char kSecondsDot = '.';
constexpr char kTimeEnd = ':';
constexpr std::string_view kLostCpu = "CPU:";
constexpr std::string_view kLostOpen = " [LOST ";
constexpr std::string_view kLostClose = " EVENTS]";
constexpr std::size_t kFractionDigits = 9;  // the trace clock counts nanoseconds
constexpr std::int64_t kDecimalBase = 10;
// The flags, when printed, and the time come between the CPU and the event.
constexpr int kTokensBeforeEvent = 2;

// The whole text must be decimal digits: an empty text, a blank, a sign, trailing characters as in
// "12a" or a value beyond 64 bits gives nothing.
std::optional<std::uint64_t> Number(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string_view TrimRight(std::string_view text) {
  const std::size_t last = text.find_last_not_of(kBlanks);
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view TrimLeft(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

// Where the next CPU field " [NNN] " from `from` on begins, and just past its ']'.
std::optional<std::pair<std::size_t, std::size_t>> CpuField(std::string_view line,
                                                            std::size_t from) {
  std::size_t at = line.find(kCpuOpen, from);
  for (std::size_t tries = 0; tries < line.size() && at != std::string_view::npos; ++tries) {
    const std::size_t digits = at + kCpuOpen.size();
    const std::size_t close = line.find(kCpuClose, digits);
    if (close == std::string_view::npos) return std::nullopt;
    const std::size_t after = close + 1;
    // Brackets count only with a plain number inside and a blank behind, so a name such as "job
    // [x]" is passed over.
    if (Number(line.substr(digits, close - digits)) && after < line.size() &&
        kBlanks.find(line[after]) != std::string_view::npos) {
      return std::pair{at, after};
    }
    at = line.find(kCpuOpen, at + 1);
  }
  return std::nullopt;
}

// "name-4711" or "name-4711 (  4700)": the id after the last dash.
std::optional<pid_t> ThreadId(std::string_view head) {
  head = TrimRight(head);
  // Drops the "(  4700)" of record-tgid first, or the text after the last dash would not be a
  // plain number.
  if (!head.empty() && head.back() == kTgidClose) {
    const std::size_t open = head.rfind(kTgidOpen);
    if (open == std::string_view::npos) return std::nullopt;
    head = TrimRight(head.substr(0, open));
  }
  const std::size_t dash = head.rfind(kIdDash);
  if (dash == std::string_view::npos) return std::nullopt;
  const std::optional<std::uint64_t> id = Number(head.substr(dash + 1));
  // Zero and anything beyond pid_t are refused, so the cast below keeps the value.
  if (!id || *id == 0 || *id > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max()))
    return std::nullopt;
  return static_cast<pid_t>(*id);
}

// "11217.006690:" as nanoseconds; the kernel prints six decimals, nine are understood.
std::optional<std::chrono::nanoseconds> Timestamp(std::string_view token) {
  if (token.empty() || token.back() != kTimeEnd) return std::nullopt;
  token.remove_suffix(1);
  const std::size_t dot = token.find(kSecondsDot);
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view fraction = token.substr(dot + 1);
  const std::optional<std::uint64_t> seconds = Number(token.substr(0, dot));
  const std::optional<std::uint64_t> parts = Number(fraction);
  if (!seconds || !parts || fraction.size() > kFractionDigits) return std::nullopt;
  std::int64_t nanoseconds = static_cast<std::int64_t>(*parts);
  // Scales by the number of digits written, as leading zeros are gone from the value: "006690"
  // reads as 6690 and, with six digits, is multiplied by ten three times to 6690000 ns.
  for (std::size_t digit = fraction.size(); digit < kFractionDigits; ++digit) {
    nanoseconds *= kDecimalBase;
  }
  return std::chrono::seconds{*seconds} + std::chrono::nanoseconds{nanoseconds};
}

// "CPU:3 [LOST 12 EVENTS]" loses its tail, then splits at " [LOST " into the CPU, 3, which is
// checked but not kept, and the count, 12.
std::optional<std::uint64_t> LostEvents(std::string_view line) {
  if (!line.starts_with(kLostCpu) || !line.ends_with(kLostClose)) return std::nullopt;
  line.remove_suffix(kLostClose.size());
  const std::size_t open = line.find(kLostOpen);
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t cpuDigits = kLostCpu.size();
  if (!Number(line.substr(cpuDigits, open - cpuDigits))) return std::nullopt;
  return Number(line.substr(open + kLostOpen.size()));
}

// An event line whose CPU field is the one at cpu; nothing when the parts around it do not
// read as the thread and the time.
std::optional<TraceLine> EventAround(std::string_view line,
                                     std::pair<std::size_t, std::size_t> cpu) {
  const std::optional<pid_t> thread = ThreadId(line.substr(0, cpu.first));
  std::string_view rest = TrimLeft(line.substr(cpu.second));
  std::optional<std::chrono::nanoseconds> time;
  // With flags, "d..1." fails as a time and the second token is taken; without them the first
  // token is the time. Stopping there leaves the event's own text untouched.
  for (int token = 0; token < kTokensBeforeEvent && !time && !rest.empty(); ++token) {
    const std::size_t end = std::min(rest.find_first_of(kBlanks), rest.size());
    time = Timestamp(rest.substr(0, end));
    rest = TrimLeft(rest.substr(end));
  }
  // A line cut off right after its time has no event text and is refused as well.
  if (!thread || !time || rest.empty()) return std::nullopt;
  TraceLine parsed;
  parsed.kind = TraceLineKind::Event;
  parsed.thread = *thread;
  parsed.time = *time;
  parsed.event = rest;
  return parsed;
}

}  // namespace

TraceLine ParseTraceLine(std::string_view line) {
  if (const std::optional<std::uint64_t> lost = LostEvents(line)) {
    TraceLine parsed;
    parsed.kind = TraceLineKind::Lost;
    parsed.lost = *lost;
    return parsed;
  }
  // The thread's name may hold something like a CPU field itself: the first that the rest of
  // the line fits counts.
  std::size_t from = 0;
  // In "a [1] b-7 [003] 5.000001: sys_read -> 0x8" the field "[1]" is tried first and fails, as
  // "a" holds no id; the next, "[003]", gives thread 7.
  for (std::size_t tries = 0; tries < line.size(); ++tries) {
    const auto cpu = CpuField(line, from);
    if (!cpu) break;
    if (const std::optional<TraceLine> event = EventAround(line, *cpu)) return *event;
    from = cpu->first + 1;
  }
  return {};
}

}  // namespace bench
