/*
 * Runs a program with its stdout and stderr on pipes, gathers what it writes and turns its end
 * into one number. Start hands the read ends and a process descriptor to the object; ReadLine and
 * WaitForExit then append to the same buffers, so text read by one is still there after the other.
 * Once WaitForExit has reaped the child, reaped_ stops Signal and the destructor from using a PID
 * the system may have given to another process.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <utility>

extern char** environ;

namespace simtest {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kReapAfterKill = std::chrono::seconds{5};

// Rounds up, so that 0.4 ms left becomes 1 and poll sleeps instead of being called again and again
// with 0. A deadline that has passed gives 0, because a negative time-out would make poll wait
// without end.
int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::int64_t>(0, left.count()));
}

// Appends what the pipe holds; false at end of file or error.
bool Drain(int fd, std::string& into) {
  std::array<char, 4096> buffer{};
  const ssize_t got = ::read(fd, buffer.data(), buffer.size());
  if (got <= 0) {
    return false;
  }
  into.append(buffer.data(), static_cast<std::size_t>(got));
  return true;
}

}  // namespace

ChildProcess::ChildProcess(pid_t pid, int pidFd, int out, int err)
    : pid_(pid), pidFd_(pidFd), out_(out), err_(err) {}

// The source is left with no PID, no descriptors and reaped_ set, so its destructor neither kills
// the child nor closes the pipes now owned here.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      pidFd_(std::exchange(other.pidFd_, -1)),
      out_(std::exchange(other.out_, -1)),
      err_(std::exchange(other.err_, -1)),
      reaped_(std::exchange(other.reaped_, true)),
      stdout_(std::move(other.stdout_)),
      stderr_(std::move(other.stderr_)),
      lineRead_(other.lineRead_) {}

std::optional<ChildProcess> ChildProcess::Start(const std::string& path,
                                                const std::vector<std::string>& args) {
  std::array<int, 2> out{-1, -1};
  std::array<int, 2> err{-1, -1};
  if (::pipe2(out.data(), O_CLOEXEC) != 0) {
    return std::nullopt;
  }
  if (::pipe2(err.data(), O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The pipe ends are close-on-exec, but copies made by dup2 are not: the child keeps only
  // descriptors 1 and 2.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& arg : args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  // The write ends are closed next even if the start failed. While the parent held one, its pipe
  // would never come to end of file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  if (spawned != 0) {
    ::close(out[0]);
    ::close(err[0]);
    return std::nullopt;
  }
  const int pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  return ChildProcess(pid, pidFd, out[0], err[0]);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !reaped_) {
    ::kill(pid_, SIGKILL);
    WaitForExit(std::chrono::duration_cast<std::chrono::milliseconds>(kReapAfterKill));
  }
  CloseAll();
}

void ChildProcess::CloseAll() {
  for (int* fd : {&pidFd_, &out_, &err_}) {
    if (*fd >= 0) {
      ::close(*fd);
      *fd = -1;
    }
  }
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const auto newline = stdout_.find('\n', lineRead_);
    if (newline != std::string::npos) {
      // With "ab\ncd\n" in the buffer the first call returns "ab" and moves lineRead_ to 3, and
      // the next returns "cd" without polling.
      std::string line = stdout_.substr(lineRead_, newline - lineRead_);
      lineRead_ = newline + 1;
      return line;
    }
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, MillisecondsUntil(deadline)) <= 0 || !Drain(out_, stdout_)) {
      return std::nullopt;
    }
  }
}

bool ChildProcess::Signal(int signal) const {
  return pid_ > 0 && !reaped_ && ::kill(pid_, signal) == 0;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // Collect both pipes until the child has closed them, then reap it.
  bool outOpen = out_ >= 0;
  bool errOpen = err_ >= 0;
  while (outOpen || errOpen) {
    // poll skips a negative descriptor. A pipe at end of file would otherwise be reported on every
    // pass and keep the loop busy.
    std::array<pollfd, 2> fds{{{outOpen ? out_ : -1, POLLIN, 0}, {errOpen ? err_ : -1, POLLIN, 0}}};
    if (::poll(fds.data(), fds.size(), MillisecondsUntil(deadline)) <= 0) {
      return std::nullopt;
    }
    if (outOpen && fds[0].revents != 0) {
      outOpen = Drain(out_, stdout_);
    }
    if (errOpen && fds[1].revents != 0) {
      errOpen = Drain(err_, stderr_);
    }
  }
  // A child can close its output and run on, and waitpid has no time-out, so the exit is awaited
  // on the process descriptor first.
  if (pidFd_ >= 0) {
    pollfd p{pidFd_, POLLIN, 0};
    if (::poll(&p, 1, MillisecondsUntil(deadline)) <= 0) {
      return std::nullopt;
    }
  }
  int status = 0;
  if (::waitpid(pid_, &status, 0) != pid_) {
    return std::nullopt;
  }
  reaped_ = true;
  if (WIFEXITED(status)) {
    return WEXITSTATUS(status);
  }
  // The convention of the shells: a child ended by SIGKILL, signal 9, gives 137.
  return 128 + WTERMSIG(status);
}

}  // namespace simtest
