/*
 * Reads figures about a process and the machine from /proc. Most readers load a whole file as text
 * and hand it to a parser, which splits it into fields and gives nothing when the text does not
 * fit. A file that cannot be opened reads as empty text, so a process that is gone ends in the
 * same empty result without a check of its own. The thread and descriptor lists come from walking
 * directories instead, up to a fixed number of entries.
 */
#include "proc_reading.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace bench {
namespace {

// /proc/<pid>/stat: after the command name in parentheses come the fields from "state" on;
// utime and stime are the 14th and 15th fields of the line, the 12th and 13th after it.
constexpr std::size_t kUtimeAfterName = 11;
// Indexes count from 0, so 12 is the 13th field after the name.
constexpr std::size_t kStimeAfterName = 12;
// /proc/stat "cpu" line: user nice system idle iowait irq softirq steal guest guest_nice.
// guest and guest_nice are already counted in user and nice.
constexpr std::size_t kCountedCpuFields = 8;
// Counted from "user" as 0, without the "cpu" label that stands before it on the line.
constexpr std::size_t kStealField = 7;
constexpr std::uint64_t kBytesPerKiB = 1024;
constexpr std::size_t kLoadFields = 3;

// The whole text has to be one unsigned decimal number: "", "-1", "12kB" and a value beyond 64
// bits all give nothing.
std::optional<std::uint64_t> Number(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The fields are views into text, so the caller must keep that text alive as long as it uses them.
std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t begin = text.find_first_not_of(" \t\n", at);
    if (begin == std::string_view::npos) break;
    // The last field may run to the end of the text, where the search finds nothing; the minimum
    // turns that into the text's size.
    const std::size_t end = std::min(text.find_first_of(" \t\n", begin), text.size());
    fields.push_back(text.substr(begin, end - begin));
    at = end;
  }
  return fields;
}

// Read to the end through iterators, because /proc files report a size of 0 and cannot be measured
// beforehand.
std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

std::optional<std::uint64_t> ParseStatCpuTicks(std::string_view statText) {
  // The command name may itself hold blanks and parentheses: the last ')' ends it.
  const std::size_t nameEnd = statText.rfind(')');
  if (nameEnd == std::string_view::npos) return std::nullopt;
  const std::vector<std::string_view> fields = Fields(statText.substr(nameEnd + 1));
  // The stime index is the larger of the two, so this one check covers both.
  if (fields.size() <= kStimeAfterName) return std::nullopt;
  const auto utime = Number(fields[kUtimeAfterName]);
  const auto stime = Number(fields[kStimeAfterName]);
  if (!utime || !stime) return std::nullopt;
  return *utime + *stime;
}

std::optional<std::uint64_t> ParseSchedstatRuntime(std::string_view schedstatText) {
  const std::vector<std::string_view> fields = Fields(schedstatText);
  if (fields.empty()) return std::nullopt;
  return Number(fields[0]);
}

std::optional<std::uint64_t> ParseResidentBytes(std::string_view statusText) {
  constexpr std::string_view kKey = "VmRSS:";
  const std::size_t at = statusText.find(kKey);
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t lineEnd = statusText.find('\n', at);
  // Only the rest of the key's own line is split. "VmRSS: 2048 kB" leaves the fields "2048" and
  // "kB" and gives 2097152 bytes.
  const std::vector<std::string_view> fields = Fields(statusText.substr(
      at + kKey.size(),
      lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - at - kKey.size()));
  if (fields.size() != 2 || fields[1] != "kB") return std::nullopt;
  const auto kib = Number(fields[0]);
  if (!kib) return std::nullopt;
  return *kib * kBytesPerKiB;
}

std::optional<CpuCounters> ParseCpuCounters(std::string_view procStatText) {
  const std::size_t lineEnd = procStatText.find('\n');
  const std::vector<std::string_view> fields = Fields(procStatText.substr(0, lineEnd));
  // One field more than is counted, for the label. The label must be exactly "cpu", so a single
  // processor's line such as "cpu0" is refused.
  if (fields.size() < kCountedCpuFields + 1 || fields[0] != "cpu") return std::nullopt;
  CpuCounters counters;
  // For "cpu 10 0 5 80 1 0 1 3 0 0" the total is 100 and the steal is 3.
  for (std::size_t i = 0; i < kCountedCpuFields; ++i) {
    const auto value = Number(fields[i + 1]);
    if (!value) return std::nullopt;
    counters.total += *value;
    if (i == kStealField) counters.steal = *value;
  }
  return counters;
}

double StealPercent(const CpuCounters& before, const CpuCounters& after) {
  // The counters are unsigned, so a reading that went backwards would wrap to a huge difference;
  // an equal total would divide by zero. Otherwise, 6 ticks stolen out of 200 passed give 3
  // percent.
  if (after.total <= before.total || after.steal < before.steal) return 0.0;
  return 100.0 * static_cast<double>(after.steal - before.steal) /
         static_cast<double>(after.total - before.total);
}

std::optional<std::chrono::nanoseconds> ProcessCpu(pid_t pid) {
  const auto ticks = ParseStatCpuTicks(ReadWhole("/proc/" + std::to_string(pid) + "/stat"));
  if (!ticks) return std::nullopt;
  static const auto ticksPerSecond = static_cast<std::uint64_t>(sysconf(_SC_CLK_TCK));
  // Multiplied before dividing, to keep the parts of a second: at 100 ticks per second, 7 ticks
  // give 70 ms, where dividing first would give 0.
  return std::chrono::nanoseconds{*ticks * std::nano::den / ticksPerSecond};
}

std::optional<std::chrono::nanoseconds> ProcessCpuFine(pid_t pid) {
  const std::optional<std::chrono::nanoseconds> ticked = ProcessCpu(pid);
  // Decides whether the process is there at all. Without it, a process that is gone would give a
  // sum of 0, which looks like a real reading.
  if (!ticked) return std::nullopt;
  std::uint64_t threads = 0;
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    // A thread may end between the listing and the read; its count is then missing and adds 0.
    threads += ParseSchedstatRuntime(ReadWhole((task.path() / "schedstat").string())).value_or(0);
  }
  return std::max(*ticked, std::chrono::nanoseconds{threads});
}

std::optional<std::uint64_t> ResidentBytes(pid_t pid) {
  return ParseResidentBytes(ReadWhole("/proc/" + std::to_string(pid) + "/status"));
}

std::optional<CpuCounters> MachineCpuCounters() {
  return ParseCpuCounters(ReadWhole("/proc/stat"));
}

std::string LoadAverage() {
  // Kept in a variable because the fields below point into it.
  const std::string text = ReadWhole("/proc/loadavg");
  const std::vector<std::string_view> fields = Fields(text);
  std::string load;
  for (std::size_t i = 0; i < std::min(kLoadFields, fields.size()); ++i) {
    if (i > 0) load += ' ';
    load += fields[i];
  }
  return load;
}

std::vector<pid_t> ThreadIds(pid_t pid) {
  std::vector<pid_t> threads;
  std::error_code error;
  std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", error);
  // Errors land in the code instead of being thrown, so a process that ends during the walk just
  // ends the loop, with the ids found so far.
  for (std::size_t seen = 0;
       !error && tasks != std::filesystem::directory_iterator{} && seen < kMostThreads;
       tasks.increment(error), ++seen) {
    if (const auto id = Number(tasks->path().filename().string())) {
      threads.push_back(static_cast<pid_t>(*id));
    }
  }
  return threads;
}

std::vector<int> FdsOpenOn(pid_t pid, const std::string& path) {
  std::error_code error;
  // The links under /proc/<pid>/fd name the resolved file. A path that is itself a symbolic link
  // has to be resolved first, or it would match none of them.
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  if (error) return {};
  std::vector<int> fds;
  std::filesystem::directory_iterator entries("/proc/" + std::to_string(pid) + "/fd", error);
  for (std::size_t seen = 0;
       !error && entries != std::filesystem::directory_iterator{} && seen < kMostFds;
       entries.increment(error), ++seen) {
    // Separate from the loop's own error code: a descriptor closed since the listing is skipped
    // and does not end the walk.
    std::error_code unreadable;
    const auto fd = Number(entries->path().filename().string());
    const std::filesystem::path opened = std::filesystem::read_symlink(entries->path(), unreadable);
    if (fd && !unreadable && opened == target) fds.push_back(static_cast<int>(*fd));
  }
  return fds;
}

}  // namespace bench
