// The kernel's own times of the read(2) and write(2) calls that given threads make on given
// file descriptors, from a tracefs instance of its own: trace clock "mono", which is the
// CLOCK_MONOTONIC that steady_clock reads; the syscalls events filtered on the threads (and,
// where the event has one, the fd); trace_pipe read on a thread of its own. An enter is timed
// as the call enters the kernel, before any of the tty layer's work; an exit as it leaves.
// Needs tracefs and root: without either, Start says so and nothing is traced.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "syscall_event.h"
#include "unique_fd.h"
#include "worker_thread.h"

namespace bench {

struct TracedPort {
  pid_t thread = 0;
  int fd = -1;
};

// Every thread of the process, each with every fd that it has open on path; none when the
// process has path not open.
std::vector<TracedPort> ProcessPorts(pid_t pid, const std::string& path);

// A process to trace, and the device path it has open.
struct TracedProcess {
  pid_t pid = 0;
  std::string port;  // the device path the process opened
};

enum class TracedCalls {
  WriteEnters,    // sys_enter_write on the ports
  ReadsAndWrites  // sys_enter_read and sys_enter_write on the ports, and the threads' exits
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

class SyscallTrace {
 public:
  // Events kept; later ones are counted as lost. Beyond three pollers' writes (53 a poll)
  // over the longest run.
  static constexpr std::size_t kCapacity = 400'000;
  static constexpr std::size_t kMostPorts = 64;

  SyscallTrace() = default;
  ~SyscallTrace() { Stop(); }
  SyscallTrace(const SyscallTrace&) = delete;
  SyscallTrace& operator=(const SyscallTrace&) = delete;

  // Creates the instance and begins tracing the calls on the ports (at most kMostPorts).
  // An exit event carries no fd: with ReadsAndWrites every read and write exit of the ports'
  // threads is traced, and PairPortCalls (port_calls.h) tells which were on a port.
  TraceStart Start(const std::vector<TracedPort>& ports, TracedCalls calls);
  // Ends the tracing, reads what is left of it and removes the instance (and unmounts tracefs
  // if Start mounted it).
  void Stop();

  // After Stop: the events in trace order, at most kCapacity.
  const std::vector<TracedSyscall>& Events() const { return events_; }
  // After Stop: events that the kernel dropped or that came beyond kCapacity.
  std::uint64_t Lost() const { return lost_; }

 private:
  TraceStart Open(const std::vector<TracedPort>& ports, TracedCalls calls);
  void Read();
  bool ReadAvailable();
  void TakeLines();

  std::string tracefs_;
  bool mountedHere_ = false;
  std::string instance_;              // empty when none was made
  std::vector<std::string> enabled_;  // the events' folders, to disable at Stop
  sim::UniqueFd pipe_;
  sim::WorkerThread reader_;
  // Reader thread only, until Stop.
  std::vector<char> chunk_;
  std::string pending_;
  std::vector<TracedSyscall> events_;
  std::uint64_t lost_ = 0;
};

// One trace over every thread of several processes, each on the port it has open, that tells
// whose thread an event's is.
class ProcessTrace {
 public:
  // Begins tracing the calls of every thread of each process on its port.
  TraceStart Start(const std::vector<TracedProcess>& processes, TracedCalls calls);
  void Stop() { trace_.Stop(); }

  // The processes given to Start, in their order.
  std::size_t Processes() const { return threads_.size(); }
  // Whether thread is one of the threads that process had at Start.
  bool IsOf(std::size_t process, pid_t thread) const;

  // After Stop, as SyscallTrace's.
  const std::vector<TracedSyscall>& Events() const { return trace_.Events(); }
  std::uint64_t Lost() const { return trace_.Lost(); }

 private:
  SyscallTrace trace_;
  std::vector<std::vector<pid_t>> threads_;  // of each process, each once
};

}  // namespace bench
