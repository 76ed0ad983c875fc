/*
 * Records when chosen threads write to chosen descriptors, using a tracefs instance of its own and
 * a thread that reads its trace_pipe. Open prepares the instance and the buffers, starts the
 * reader and enables the event last; Stop disables the event first and then takes the rest down.
 * The reader cuts the text into lines and fills writes_ and lost_, which are final only once Stop
 * has ended it. A non-empty instance_ marks a trace as running.
 */
#include "write_trace.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "line_wait.h"
#include "trace_line.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

// Where tracefs is found, in the order tried; a missing one is mounted at the first.
constexpr const char* kTracefsPlaces[] = {"/sys/kernel/tracing", "/sys/kernel/debug/tracing"};
constexpr const char* kTracefsType = "tracefs";
constexpr const char* kEvent = "/events/syscalls/sys_enter_write";
constexpr const char* kTraceClock = "mono";
constexpr std::size_t kChunkSize = 64 * 1024;
// A line of this event is under a hundred characters; a longer run without a newline is not
// one of ours and is dropped.
constexpr std::size_t kLongestLine = 4096;
// What is left after tracing stops is read in at most this many chunks.
constexpr std::size_t kMostDrainReads = WriteTrace::kCapacity;
// A pipe that reports data it then does not give is not asked again at once.
constexpr auto kEmptyReadPause = 10ms;

static_assert(Clock::is_steady, "trace clock mono compares with CLOCK_MONOTONIC only");

std::string OsError(const std::string& what) { return what + ": " + std::strerror(errno); }

// An error such as a denied permission counts as not there and does not throw, so a tracefs this
// user cannot look into is passed over like a missing one.
bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// A tracefs setting has to arrive in a single write, so a short write is a failure and is not
// continued.
bool WriteText(const std::string& path, std::string_view text) {
  const sim::UniqueFd file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  return file.Valid() &&
         ::write(file.Get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// "(common_pid == 4711 && fd == 5) || ..."
std::string FilterOf(const std::vector<TracedWriter>& writers) {
  std::string filter;
  for (std::size_t i = 0; i < writers.size() && i < WriteTrace::kMostWriters; ++i) {
    if (i > 0) filter += " || ";
    // common_pid is the kernel's id of a single thread, not of the process, so each writing thread
    // needs a term of its own.
    filter += "(common_pid == " + std::to_string(writers[i].thread) +
              " && fd == " + std::to_string(writers[i].fd) + ")";
  }
  return filter;
}

TraceStart Failed(TraceFailure failure, std::string reason) { return {failure, std::move(reason)}; }

}  // namespace

// The two refusals here return without calling Stop, so a trace already running is left as it is.
// After a failure in Open, Stop takes down whatever part had been set up.
TraceStart WriteTrace::Start(const std::vector<TracedWriter>& writers) {
  if (!instance_.empty()) return Failed(TraceFailure::Refused, "a trace is already running");
  if (writers.empty()) return Failed(TraceFailure::Refused, "no writer to trace");
  const TraceStart opened = Open(writers);
  if (opened.failure != TraceFailure::None) Stop();
  return opened;
}

TraceStart WriteTrace::Open(const std::vector<TracedWriter>& writers) {
  for (const char* place : kTracefsPlaces) {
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
    // Lets Stop unmount only what was mounted here; a tracefs found in place stays.
    mountedHere_ = true;
  }
  // An instance has its own buffer, clock and event switches, so other tracing on the machine is
  // not disturbed. The process id keeps two benchmarks running at once apart.
  const std::string instance = tracefs_ + "/instances/melvik-bench-" + std::to_string(::getpid());
  if (::mkdir(instance.c_str(), S_IRWXU) != 0) {
    // A lack of rights means that this user cannot have a trace at all. Other errors, such as a
    // folder of that name already being there, are reported as Refused.
    const bool denied = errno == EACCES || errno == EPERM;
    return Failed(denied ? TraceFailure::Unavailable : TraceFailure::Refused,
                  OsError("creating " + instance));
  }
  // Set only once the folder has been made, so Stop does not remove one that this object did not
  // create.
  instance_ = instance;
  const std::string event = instance_ + kEvent;
  if (!Exists(event)) {
    return Failed(TraceFailure::Unavailable, "the kernel has no syscalls/sys_enter_write event");
  }
  if (!WriteText(instance_ + "/trace_clock", kTraceClock)) {
    return Failed(TraceFailure::Refused, OsError("setting trace_clock to mono"));
  }
  if (!WriteText(event + "/filter", FilterOf(writers))) {
    return Failed(TraceFailure::Refused, OsError("setting the event's filter"));
  }
  pipe_.Reset(::open((instance_ + "/trace_pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!pipe_.Valid()) return Failed(TraceFailure::Refused, OsError("opening trace_pipe"));
  chunk_.assign(kChunkSize, '\0');
  writes_.clear();
  // Reserved up front, and TakeLines stops adding at kCapacity, so the reader never has to move
  // the list while it is tracing.
  writes_.reserve(kCapacity);
  pending_.clear();
  lost_ = 0;
  if (!reader_.Start([this] { Read(); })) {
    return Failed(TraceFailure::Refused, "the trace reader's thread did not start");
  }
  // Last of all: the clock and the filter already apply and the reader is running, so no event
  // comes in with another clock's time or from another writer.
  if (!WriteText(event + "/enable", "1")) {
    return Failed(TraceFailure::Refused, OsError("enabling the event"));
  }
  return {};
}

// Also runs after an Open that failed halfway, so it must cope with parts that were never set up.
// The pipe is closed before rmdir because the kernel refuses to remove an instance that is in use.
// The writes and the lost count are kept for the caller.
void WriteTrace::Stop() {
  if (!instance_.empty()) WriteText(instance_ + kEvent + "/enable", "0");
  reader_.Stop();
  pipe_.Reset();
  if (!instance_.empty()) ::rmdir(instance_.c_str());
  instance_.clear();
  if (mountedHere_) ::umount2(tracefs_.c_str(), 0);
  mountedHere_ = false;
  tracefs_.clear();
}

void WriteTrace::Read() {
  while (!reader_.StopRequested()) {
    const sim::LineEvents events =
        sim::WaitOnLine(pipe_.Get(), false, reader_.WakeFd(), Clock::now() + sim::kLongestWait);
    if (events.readable && !ReadAvailable()) {
      sim::WaitForWake(reader_.WakeFd(), Clock::now() + kEmptyReadPause);
    }
  }
  // Stop disabled the event first: what is left is all there is.
  for (std::size_t reads = 0; reads < kMostDrainReads && ReadAvailable(); ++reads) {
  }
}

// False for an empty pipe, an end and an error alike: the pipe is non-blocking, so to the callers
// each means that there is nothing to take now.
bool WriteTrace::ReadAvailable() {
  const ssize_t got = ::read(pipe_.Get(), chunk_.data(), chunk_.size());
  if (got <= 0) return false;
  pending_.append(chunk_.data(), static_cast<std::size_t>(got));
  TakeLines();
  return true;
}

void WriteTrace::TakeLines() {
  std::size_t begin = 0;
  // The bound cannot cut the work short: each line takes up at least its newline, so there are no
  // more lines than characters.
  for (std::size_t lines = 0; lines < pending_.size(); ++lines) {
    const std::size_t end = pending_.find('\n', begin);
    if (end == std::string::npos) break;
    const TraceLine line = ParseTraceLine(std::string_view(pending_).substr(begin, end - begin));
    if (line.kind == TraceLineKind::Lost) lost_ += line.lost;
    if (line.kind == TraceLineKind::Event) {
      if (writes_.size() < kCapacity) {
        writes_.push_back(
            {line.thread,
             Clock::time_point{std::chrono::duration_cast<Clock::duration>(line.time)}});
      } else {
        // A write beyond the capacity is counted with those the kernel lost, so the total still
        // shows that the list is incomplete.
        ++lost_;
      }
    }
    begin = end + 1;
  }
  // A line cut off by the end of a chunk stays for the next read: "ab\ncd" gives the line "ab" and
  // keeps "cd".
  pending_.erase(0, begin);
  if (pending_.size() > kLongestLine) pending_.clear();
}

}  // namespace bench
