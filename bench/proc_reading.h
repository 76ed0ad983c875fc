// What the kernel tells about a process and the machine: a process's CPU time and resident
// memory, the load average and the time stolen by the hypervisor. The parsers take the text
// of the /proc files, so that they can be checked without a process to read.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// utime + stime in clock ticks from the text of /proc/<pid>/stat; every thread of the process,
// ended ones included. Empty when the text is not a stat line.
std::optional<std::uint64_t> ParseStatCpuTicks(std::string_view statText);

// The first field of /proc/<pid>/task/<tid>/schedstat: the thread's time on a CPU in ns.
std::optional<std::uint64_t> ParseSchedstatRuntime(std::string_view schedstatText);

// VmRSS in bytes from the text of /proc/<pid>/status.
std::optional<std::uint64_t> ParseResidentBytes(std::string_view statusText);

// The machine-wide "cpu" line of /proc/stat: all time and the part stolen, in ticks.
struct CpuCounters {
  std::uint64_t total = 0;
  std::uint64_t steal = 0;
};
std::optional<CpuCounters> ParseCpuCounters(std::string_view procStatText);

// Percent of all CPU time stolen between two readings; 0 when no time passed.
double StealPercent(const CpuCounters& before, const CpuCounters& after);

// The same, read from the running system. Empty when the process is gone.
std::optional<std::chrono::nanoseconds> ProcessCpu(pid_t pid);
// For short stretches, where a clock tick is too coarse: stat rounds down to ticks, and the
// threads' own nanosecond counts miss threads that have ended; both fall short of the truth,
// so the larger of the two is the closer.
std::optional<std::chrono::nanoseconds> ProcessCpuFine(pid_t pid);
std::optional<std::uint64_t> ResidentBytes(pid_t pid);
std::optional<CpuCounters> MachineCpuCounters();
// The first three fields of /proc/loadavg, such as "3.15 2.80 2.41".
std::string LoadAverage();
// The ids of the process's threads now, at most kMostThreads; empty when it is gone.
inline constexpr std::size_t kMostThreads = 256;
std::vector<pid_t> ThreadIds(pid_t pid);
// The process's file descriptors open on the file at path, of the first kMostFds it holds.
inline constexpr std::size_t kMostFds = 4096;
std::vector<int> FdsOpenOn(pid_t pid, const std::string& path);

}  // namespace bench
