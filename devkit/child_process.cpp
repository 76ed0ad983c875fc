/*
 * Starts a child with fork and execve, collects its output through two pipes and reaps it. The
 * constructor either sets pid_ or leaves a reason in error_. ReadLine and WaitForExit both append
 * to stdout_, so lines already handed out stay part of the collected text. Reap is the one place
 * that calls waitpid; Running, Signal, WaitForExit and Stop go through it, so the PID is not
 * signalled once it has been reaped.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

extern char** environ;

namespace testsupport {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kReapPause = std::chrono::milliseconds{10};
constexpr std::size_t kOutputChunk = 4096;
constexpr int kExecFailed = 127;
constexpr int kSignalled = 128;

int MillisecondsUntil(Clock::time_point deadline) {
  // Rounding up turns 0.4 ms left into 1, so poll does not spin with a zero timeout just before
  // the deadline. A deadline that has passed gives 0, because poll takes a negative timeout as
  // "wait for ever".
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

// The pointers lead into strings, which must outlive them and stay unchanged. The null at the end
// is how execve finds the end of the list.
std::vector<char*> PointersOf(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// A program name without a slash is looked up on the test's PATH.
std::string ProgramPath(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    // An empty entry in PATH means the current folder: ":/bin" tries "./name" first, then
    // "/bin/name".
    std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Appends what the pipe holds; false at end of file or error.
bool Drain(int fd, std::string& into) {
  std::array<char, kOutputChunk> chunk{};
  const ssize_t got = ::read(fd, chunk.data(), chunk.size());
  if (got <= 0) return false;
  into.append(chunk.data(), static_cast<std::size_t>(got));
  return true;
}

void ClosePair(std::array<int, 2>& pipe) {
  for (int& fd : pipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

}  // namespace

ChildProcess::ChildProcess(const SpawnOptions& options) {
  if (options.argv.empty()) {
    error_ = "no program given";
    return;
  }
  const std::string path = ProgramPath(options.argv.front());
  if (path.empty() || ::access(path.c_str(), X_OK) != 0) {
    error_ = "cannot run " + options.argv.front();
    return;
  }
  // Everything the child needs is prepared before fork: after it only exec-safe calls run.
  std::vector<std::string> argv = options.argv;
  std::vector<std::string> environment = options.environment.value_or(std::vector<std::string>{});
  std::vector<char*> argvPointers = PointersOf(argv);
  std::vector<char*> envPointers = PointersOf(environment);
  // An environment that is given but empty still counts as given: the child then starts with no
  // variables at all.
  char** childEnvironment = options.environment ? envPointers.data() : environ;
  std::array<int, 2> out{-1, -1};
  std::array<int, 2> err{-1, -1};
  // Close-on-exec keeps the pipe descriptors themselves out of the new program. If only the second
  // pipe2 fails, ClosePair closes the first pair and skips the entries that are still -1.
  if (options.captureOutput &&
      (::pipe2(out.data(), O_CLOEXEC) != 0 || ::pipe2(err.data(), O_CLOEXEC) != 0)) {
    error_ = std::string("pipe: ") + std::strerror(errno);
    ClosePair(out);
    ClosePair(err);
    return;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    error_ = std::string("fork: ") + std::strerror(errno);
    ClosePair(out);
    ClosePair(err);
    return;
  }
  if (pid == 0) {
    // From here on a failure can only show as exit code 127: the parent already has a PID, so
    // Started() is true there.
    if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0) {
      ::_exit(kExecFailed);
    }
    if (options.keepOpenFd >= 0) {
      const int flags = ::fcntl(options.keepOpenFd, F_GETFD);
      ::fcntl(options.keepOpenFd, F_SETFD, flags & ~FD_CLOEXEC);
    }
    // The copy made by dup2 does not carry close-on-exec, so it survives execve while the original
    // descriptor closes.
    if (out[1] >= 0) ::dup2(out[1], STDOUT_FILENO);
    if (err[1] >= 0) ::dup2(err[1], STDERR_FILENO);
    ::execve(path.c_str(), argvPointers.data(), childEnvironment);
    ::_exit(kExecFailed);
  }
  pid_ = pid;
  // The parent has to give up its write ends, or reading would not reach end of file when the
  // child is done.
  if (out[1] >= 0) ::close(out[1]);
  if (err[1] >= 0) ::close(err[1]);
  stdoutFd_ = out[0];
  stderrFd_ = err[0];
}

ChildProcess::~ChildProcess() {
  Stop();
  CloseOutput();
}

void ChildProcess::CloseOutput() {
  for (int* fd : {&stdoutFd_, &stderrFd_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

bool ChildProcess::Reap(bool block) {
  // waitpid hands out a child's status once, so it is kept in status_ and later calls answer from
  // reaped_.
  if (pid_ <= 0 || reaped_) return reaped_;
  int status = 0;
  if (::waitpid(pid_, &status, block ? 0 : WNOHANG) != pid_) return false;
  reaped_ = true;
  status_ = status;
  return true;
}

bool ChildProcess::Running() { return pid_ > 0 && !Reap(false); }

bool ChildProcess::Signal(int signal) { return Running() && ::kill(pid_, signal) == 0; }

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // The search starts behind the lines already handed out. When one read brings "a\nb\n", the
    // first call returns "a" and sets lineRead_ to 2, the next returns "b" without reading the
    // pipe.
    const auto newline = stdout_.find('\n', lineRead_);
    if (newline != std::string::npos) {
      std::string line = stdout_.substr(lineRead_, newline - lineRead_);
      lineRead_ = newline + 1;
      return line;
    }
    if (stdoutFd_ < 0) return std::nullopt;
    pollfd waiting{stdoutFd_, POLLIN, 0};
    // Text without a newline is not returned at a timeout or end of file, but it stays in stdout_
    // for a later call or for Stdout().
    if (::poll(&waiting, 1, MillisecondsUntil(deadline)) <= 0 || !Drain(stdoutFd_, stdout_)) {
      return std::nullopt;
    }
  }
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return std::nullopt;
  const auto deadline = Clock::now() + timeout;
  // Both pipes are read until the child has closed them, so that it never blocks on a full one.
  while (stdoutFd_ >= 0 || stderrFd_ >= 0) {
    // poll skips an entry whose descriptor is negative and sets its revents to 0, so a pipe that
    // is already closed is not drained again.
    std::array<pollfd, 2> fds{{{stdoutFd_, POLLIN, 0}, {stderrFd_, POLLIN, 0}}};
    if (::poll(fds.data(), fds.size(), MillisecondsUntil(deadline)) <= 0) return std::nullopt;
    // Any event leads to a read, not just POLLIN: a hang-up can come alone, and the read then
    // reports end of file.
    if (fds[0].revents != 0 && !Drain(stdoutFd_, stdout_)) {
      ::close(stdoutFd_);
      stdoutFd_ = -1;
    }
    if (fds[1].revents != 0 && !Drain(stderrFd_, stderr_)) {
      ::close(stderrFd_);
      stderrFd_ = -1;
    }
  }
  // Closed pipes do not prove that the child has ended, so its exit is awaited separately within
  // the same deadline.
  while (!Reap(false)) {
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kReapPause);
  }
  // A child ended by SIGKILL (9) gives 137.
  if (WIFSIGNALED(status_)) return kSignalled + WTERMSIG(status_);
  return WEXITSTATUS(status_);
}

void ChildProcess::Stop() {
  if (pid_ <= 0 || Reap(false)) return;
  ::kill(pid_, SIGTERM);
  const auto deadline = Clock::now() + kTermGrace;
  while (!Reap(false)) {
    if (Clock::now() >= deadline) {
      ::kill(pid_, SIGKILL);
      // Blocking is acceptable here because a process cannot catch or ignore SIGKILL.
      Reap(true);
      return;
    }
    std::this_thread::sleep_for(kReapPause);
  }
}

CommandResult RunCommand(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment,
                         std::chrono::milliseconds timeout) {
  SpawnOptions options;
  options.argv = argv;
  options.environment = environment;
  options.captureOutput = true;
  ChildProcess child(options);
  CommandResult result;
  if (!child.Started()) {
    result.errors = child.Error();
    return result;
  }
  // On a timeout exitCode stays empty and the output collected so far is still returned; the
  // destructor of child then stops the process.
  result.exitCode = child.WaitForExit(timeout);
  result.output = child.Stdout();
  result.errors = child.Stderr();
  return result;
}

}  // namespace testsupport
