/*
 * Records the kernel's own times of read and write calls on chosen ports, through a tracefs
 * instance made for one trace. SyscallTrace::Start has Open build the instance, set clock and
 * filters, start the reader thread and enable the events last. That thread runs Read, which moves
 * chunks from trace_pipe into pending_; TakeLines cuts these into lines and appends the parsed
 * events to events_, or counts losses in lost_. Stop takes everything down in the reverse sense,
 * after which events_ and lost_ may be read. ProcessTrace sits on top: it expands processes into
 * thread and fd pairs and remembers whose thread is whose.
 */
#include "syscall_trace.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include "line_wait.h"
#include "proc_reading.h"
#include "trace_line.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

// Where tracefs is found, in the order tried; a missing one is mounted at the first.
constexpr const char* kTracefsPlaces[] = {"/sys/kernel/tracing", "/sys/kernel/debug/tracing"};
constexpr const char* kTracefsType = "tracefs";
constexpr const char* kEvents = "/events/syscalls/";
constexpr const char* kEnterWrite = "sys_enter_write";
constexpr const char* kEnterRead = "sys_enter_read";
constexpr const char* kExitWrite = "sys_exit_write";
constexpr const char* kExitRead = "sys_exit_read";
constexpr const char* kTraceClock = "mono";
constexpr std::size_t kChunkSize = std::size_t{64} * 1024;
// A line of these events is under a hundred characters; a longer run without a newline is not
// one of ours and is dropped.
constexpr std::size_t kLongestLine = 4096;
// What is left after tracing stops is read in at most this many chunks.
constexpr std::size_t kMostDrainReads = SyscallTrace::kCapacity;
// A pipe that reports data it then does not give is not asked again at once.
constexpr auto kEmptyReadPause = 10ms;

// TakeLines turns the trace clock's reading into a Clock::time_point with no offset, so both must
// count from the same start.
static_assert(Clock::is_steady, "trace clock mono compares with CLOCK_MONOTONIC only");

// Reads errno at the time of the call, so nothing that may change it should come between the
// failed call and this one.
std::string OsError(const std::string& what) { return what + ": " + std::strerror(errno); }

// The error_code form does not throw: a path that cannot be looked at, say for want of permission,
// counts as absent.
bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// The text goes out in one write, because a tracefs control file takes a write as a whole command;
// a short write is a failure. Without O_CREAT a missing control file is one too.
bool WriteText(const std::string& path, std::string_view text) {
  const sim::UniqueFd file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  return file.Valid() &&
         ::write(file.Get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// "(common_pid == 4711 && fd == 5) || ...", for the enters.
std::string PortFilter(const std::vector<TracedPort>& ports) {
  std::string filter;
  // Ports past kMostPorts are left out without a word, which is why ProcessTrace::Start refuses a
  // longer list beforehand.
  for (std::size_t i = 0; i < ports.size() && i < SyscallTrace::kMostPorts; ++i) {
    if (i > 0) filter += " || ";
    filter += "(common_pid == " + std::to_string(ports[i].thread) +
              " && fd == " + std::to_string(ports[i].fd) + ")";
  }
  return filter;
}

// "common_pid == 4711 || ...", each thread once, for the exits. Every exit, not only those
// with ret > 0: a port read that found nothing (-EAGAIN, at every idle pass of a server) must
// close its enter, or the thread's next read elsewhere, a timer's eight bytes, would pair with it.
std::string ThreadFilter(const std::vector<TracedPort>& ports) {
  std::vector<pid_t> threads;
  // The same cut as in PortFilter, so that the exits cover just the threads whose enters are
  // traced. Ports {4711, 5}, {4711, 6} and {4712, 5} give two threads.
  for (std::size_t i = 0; i < ports.size() && i < SyscallTrace::kMostPorts; ++i) {
    if (std::find(threads.begin(), threads.end(), ports[i].thread) == threads.end()) {
      threads.push_back(ports[i].thread);
    }
  }
  std::string filter;
  for (const pid_t thread : threads) {
    if (!filter.empty()) filter += " || ";
    filter += "common_pid == " + std::to_string(thread);
  }
  return filter;
}

struct EventFilter {
  const char* event;
  std::string filter;
};

// Open sets and enables the events in the order given here. WriteEnters needs no exits, since an
// enter carries both the fd and the time.
std::vector<EventFilter> FiltersOf(const std::vector<TracedPort>& ports, TracedCalls calls) {
  if (calls == TracedCalls::WriteEnters) return {{kEnterWrite, PortFilter(ports)}};
  return {{kEnterRead, PortFilter(ports)},
          {kExitRead, ThreadFilter(ports)},
          {kEnterWrite, PortFilter(ports)},
          {kExitWrite, ThreadFilter(ports)}};
}

TraceStart Failed(TraceFailure failure, std::string reason) { return {failure, std::move(reason)}; }

}  // namespace

// Threads of a process share its descriptors, so any of them may use any fd: three threads and two
// fds give six ports. The threads are those alive now; one started later is not traced.
std::vector<TracedPort> ProcessPorts(pid_t pid, const std::string& path) {
  const std::vector<int> fds = FdsOpenOn(pid, path);
  std::vector<TracedPort> ports;
  for (const pid_t thread : fds.empty() ? std::vector<pid_t>{} : ThreadIds(pid)) {
    for (const int fd : fds) ports.push_back({thread, fd});
  }
  return ports;
}

TraceStart ProcessTrace::Start(const std::vector<TracedProcess>& processes, TracedCalls calls) {
  std::vector<TracedPort> traced;
  threads_.clear();
  for (const TracedProcess& process : processes) {
    const std::vector<TracedPort> ports = ProcessPorts(process.pid, process.port);
    // One process without its port refuses the whole start, so a running trace has one threads_
    // entry per process, at the caller's index, as IsOf needs.
    if (ports.empty()) {
      return {TraceFailure::Refused,
              "process " + std::to_string(process.pid) + " has " + process.port + " not open"};
    }
    std::vector<pid_t>& own = threads_.emplace_back();
    for (const TracedPort& port : ports) {
      if (std::find(own.begin(), own.end(), port.thread) == own.end()) own.push_back(port.thread);
      traced.push_back(port);
    }
  }
  // The limit counts pairs, not processes: four processes of eight threads with two fds make 64
  // and just fit.
  if (traced.size() > SyscallTrace::kMostPorts) {
    return {TraceFailure::Refused, "more threads and ports than one trace follows"};
  }
  return trace_.Start(traced, calls);
}

bool ProcessTrace::IsOf(std::size_t process, pid_t thread) const {
  if (process >= threads_.size()) return false;
  const std::vector<pid_t>& own = threads_[process];
  return std::find(own.begin(), own.end(), thread) != own.end();
}

TraceStart SyscallTrace::Start(const std::vector<TracedPort>& ports, TracedCalls calls) {
  if (!instance_.empty()) return Failed(TraceFailure::Refused, "a trace is already running");
  if (ports.empty()) return Failed(TraceFailure::Refused, "no port to trace");
  TraceStart opened = Open(ports, calls);
  // Open returns at the first step that fails and leaves what it has made; instance_, enabled_ and
  // mountedHere_ tell Stop what to undo.
  if (opened.failure != TraceFailure::None) Stop();
  return opened;
}

TraceStart SyscallTrace::Open(const std::vector<TracedPort>& ports, TracedCalls calls) {
  for (const char* place : kTracefsPlaces) {
    // Looks for the instances folder, not the place itself, because the bare mount point exists
    // even while tracefs is not mounted there.
    if (tracefs_.empty() && Exists(std::string(place) + "/instances")) tracefs_ = place;
  }
  if (tracefs_.empty()) {
    if (::geteuid() != 0) {
      return Failed(TraceFailure::Unavailable,
                    "tracefs is not mounted, or not open to this user (not root)");
    }
    if (::mount(kTracefsType, kTracefsPlaces[0], kTracefsType, 0, nullptr) != 0) {
      return Failed(TraceFailure::Unavailable,
                    OsError(std::string("mounting tracefs at ") + kTracefsPlaces[0]));
    }
    tracefs_ = kTracefsPlaces[0];
    mountedHere_ = true;
  }
  // The pid keeps two processes' traces apart. If the folder exists already, mkdir fails with
  // EEXIST and the start is Refused, not Unavailable.
  const std::string instance = tracefs_ + "/instances/melvik-bench-" + std::to_string(::getpid());
  if (::mkdir(instance.c_str(), S_IRWXU) != 0) {
    const bool denied = errno == EACCES || errno == EPERM;
    return Failed(denied ? TraceFailure::Unavailable : TraceFailure::Refused,
                  OsError("creating " + instance));
  }
  // Set only once mkdir has succeeded, so Stop cannot remove a folder that this trace did not
  // make.
  instance_ = instance;
  const std::vector<EventFilter> filters = FiltersOf(ports, calls);
  for (const EventFilter& filter : filters) {
    if (!Exists(instance_ + kEvents + filter.event)) {
      return Failed(TraceFailure::Unavailable,
                    std::string("the kernel has no syscalls/") + filter.event + " event");
    }
  }
  if (!WriteText(instance_ + "/trace_clock", kTraceClock)) {
    return Failed(TraceFailure::Refused, OsError("setting trace_clock to mono"));
  }
  // The filters must be in place before any event is enabled, or calls of unrelated threads would
  // fill the buffer.
  for (const EventFilter& filter : filters) {
    if (!WriteText(instance_ + kEvents + filter.event + "/filter", filter.filter)) {
      return Failed(TraceFailure::Refused,
                    OsError(std::string("setting the filter of ") + filter.event));
    }
  }
  // Non-blocking, so that the drain in Read ends when the pipe is empty instead of waiting for
  // more.
  pipe_.Reset(::open((instance_ + "/trace_pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!pipe_.Valid()) return Failed(TraceFailure::Refused, OsError("opening trace_pipe"));
  chunk_.assign(kChunkSize, '\0');
  events_.clear();
  // TakeLines keeps at most kCapacity events, so the list never has to move while tracing runs.
  events_.reserve(kCapacity);
  pending_.clear();
  lost_ = 0;
  // From here on the reader owns the buffers reset above. It starts before the events are enabled,
  // so the pipe is being read from the first event on.
  if (!reader_.Start([this] { Read(); })) {
    return Failed(TraceFailure::Refused, "the trace reader's thread did not start");
  }
  for (const EventFilter& filter : filters) {
    const std::string folder = instance_ + kEvents + filter.event;
    if (!WriteText(folder + "/enable", "1")) {
      return Failed(TraceFailure::Refused, OsError(std::string("enabling ") + filter.event));
    }
    enabled_.push_back(folder);
  }
  return {};
}

// The order matters: disabling first gives the reader's drain an end, and the pipe must be closed
// before rmdir, as the kernel refuses to remove an instance in use. The unmount comes last for the
// same reason. Events and losses are kept for the caller.
void SyscallTrace::Stop() {
  for (const std::string& folder : enabled_) WriteText(folder + "/enable", "0");
  enabled_.clear();
  reader_.Stop();
  pipe_.Reset();
  if (!instance_.empty()) ::rmdir(instance_.c_str());
  instance_.clear();
  if (mountedHere_) ::umount2(tracefs_.c_str(), 0);
  mountedHere_ = false;
  tracefs_.clear();
}

void SyscallTrace::Read() {
  while (!reader_.StopRequested()) {
    const sim::LineEvents events =
        sim::WaitOnLine(pipe_.Get(), false, reader_.WakeFd(), Clock::now() + sim::kLongestWait);
    if (events.readable && !ReadAvailable()) {
      sim::WaitForWake(reader_.WakeFd(), Clock::now() + kEmptyReadPause);
    }
  }
  // Stop disabled the events first: what is left is all there is.
  for (std::size_t reads = 0; reads < kMostDrainReads && ReadAvailable(); ++reads) {
  }
}

// Takes at most one chunk. An empty pipe, an end of file and an error all answer false.
bool SyscallTrace::ReadAvailable() {
  const ssize_t got = ::read(pipe_.Get(), chunk_.data(), chunk_.size());
  if (got <= 0) return false;
  pending_.append(chunk_.data(), static_cast<std::size_t>(got));
  TakeLines();
  return true;
}

void SyscallTrace::TakeLines() {
  std::size_t begin = 0;
  // Every line uses up at least its newline, so the size of pending_ bounds the count. A tail
  // without a newline stays for the next chunk to complete.
  for (std::size_t lines = 0; lines < pending_.size(); ++lines) {
    const std::size_t end = pending_.find('\n', begin);
    if (end == std::string::npos) break;
    // The parsed line's event is a view into pending_, so it must be used before the erase below.
    const TraceLine line = ParseTraceLine(std::string_view(pending_).substr(begin, end - begin));
    if (line.kind == TraceLineKind::Lost) lost_ += line.lost;
    const std::optional<SyscallEvent> event =
        line.kind == TraceLineKind::Event ? ParseSyscallEvent(line.event) : std::nullopt;
    if (event && events_.size() < kCapacity) {
      events_.push_back({line.thread,
                         Clock::time_point{std::chrono::duration_cast<Clock::duration>(line.time)},
                         *event});
    } else if (event) {
      ++lost_;
    }
    begin = end + 1;
  }
  pending_.erase(0, begin);
  if (pending_.size() > kLongestLine) pending_.clear();
}

}  // namespace bench
