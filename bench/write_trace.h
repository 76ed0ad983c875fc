// The kernel's own times of the write(2) calls that given threads make on given file
// descriptors, from a tracefs instance of its own: trace clock "mono", which is the
// CLOCK_MONOTONIC that steady_clock reads; the event syscalls/sys_enter_write filtered on the
// thread and the fd; trace_pipe read on a thread of its own. The time is taken as the call
// enters the kernel, before any of the tty layer's work. Needs tracefs and root: without
// either, Start says so and nothing is traced.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bench_support.h"
#include "unique_fd.h"
#include "worker_thread.h"

namespace bench {

struct TracedWriter {
  pid_t thread = 0;
  int fd = -1;
};

struct TracedWrite {
  pid_t thread = 0;
  Clock::time_point time;
};

enum class TraceFailure {
  None,
  Unavailable,  // no tracefs, no syscall events, or not root
  Refused,      // tracefs is there but would not take the instance, the filter or the event
};

struct TraceStart {
  TraceFailure failure = TraceFailure::None;
  std::string reason;  // with the OS's message, when there was one
};

class WriteTrace {
 public:
  // Writes kept; later ones are counted as lost. Beyond three pollers' writes (53 a poll)
  // over the longest run.
  static constexpr std::size_t kCapacity = 400'000;
  static constexpr std::size_t kMostWriters = 64;

  WriteTrace() = default;
  ~WriteTrace() { Stop(); }
  WriteTrace(const WriteTrace&) = delete;
  WriteTrace& operator=(const WriteTrace&) = delete;

  // Creates the instance and begins tracing the writers' writes (at most kMostWriters).
  TraceStart Start(const std::vector<TracedWriter>& writers);
  // Ends the tracing, reads what is left of it and removes the instance (and unmounts tracefs
  // if Start mounted it).
  void Stop();

  // After Stop: the writes in trace order, at most kCapacity.
  const std::vector<TracedWrite>& Writes() const { return writes_; }
  // After Stop: writes that the kernel dropped or that came beyond kCapacity.
  std::uint64_t Lost() const { return lost_; }

 private:
  TraceStart Open(const std::vector<TracedWriter>& writers);
  void Read();
  bool ReadAvailable();
  void TakeLines();

  std::string tracefs_;
  bool mountedHere_ = false;
  std::string instance_;  // empty when none was made
  sim::UniqueFd pipe_;
  sim::WorkerThread reader_;
  // Reader thread only, until Stop.
  std::vector<char> chunk_;
  std::string pending_;
  std::vector<TracedWrite> writes_;
  std::uint64_t lost_ = 0;
};

}  // namespace bench
