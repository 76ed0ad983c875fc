/*
 * Starts a program with fork and execve, optionally with its standard output on a pipe, and
 * follows it by PID until it has been reaped. Reap is the one place that calls waitpid and records
 * how the child ended; Running, WaitForExit and Stop all go through it. RunCommand puts the steps
 * together for short tools: start, read the output, then fetch the exit code.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

namespace e2e {
namespace {

constexpr auto kReapPause = std::chrono::milliseconds{10};
constexpr std::size_t kOutputChunk = 4096;

// The pointers lead into the given strings, so that vector must stay alive and unchanged until
// execve. The closing null is how execve finds the end of the list.
std::vector<char*> PointersOf(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const SpawnOptions& options) {
  if (options.argv.empty()) {
    error_ = "no program given";
    return;
  }
  // Everything the child needs is prepared before fork: after it only exec-safe calls run.
  std::vector<std::string> argv = options.argv;
  std::vector<std::string> environment = options.environment;
  std::vector<char*> argvPointers = PointersOf(argv);
  std::vector<char*> envPointers = PointersOf(environment);
  std::string path;
  // A bare name is looked up in these three folders in this order, whatever PATH the child's
  // environment holds; a name with a slash is taken as it is.
  if (argv.front().find('/') == std::string::npos) {
    for (const char* dir : {"/usr/bin", "/bin", "/usr/local/bin"}) {
      const std::string candidate = std::string(dir) + "/" + argv.front();
      if (::access(candidate.c_str(), X_OK) == 0) {
        path = candidate;
        break;
      }
    }
  } else {
    path = argv.front();
  }
  if (path.empty() || ::access(path.c_str(), X_OK) != 0) {
    error_ = "cannot run " + argv.front();
    return;
  }
  std::array<int, 2> output{-1, -1};
  if (options.captureOutput && ::pipe2(output.data(), O_CLOEXEC) != 0) {
    error_ = std::string("pipe: ") + std::strerror(errno);
    return;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    error_ = std::string("fork: ") + std::strerror(errno);
    return;
  }
  // A failed chdir or execve shows only as exit code 127, since the parent already has a PID and
  // Started() is true. _exit leaves out the exit handlers and stdio buffers copied from the test.
  if (pid == 0) {
    if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0)
      ::_exit(127);
    if (options.keepOpenFd >= 0) {
      const int flags = ::fcntl(options.keepOpenFd, F_GETFD);
      ::fcntl(options.keepOpenFd, F_SETFD, flags & ~FD_CLOEXEC);
    }
    // The copy made by dup2 does not carry O_CLOEXEC, so standard output survives execve while
    // both original pipe ends close.
    if (output[1] >= 0) ::dup2(output[1], STDOUT_FILENO);
    ::execve(path.c_str(), argvPointers.data(), envPointers.data());
    ::_exit(127);
  }
  pid_ = pid;
  // While the parent held a write end, the pipe would never report its end and ReadOutput would
  // wait out its timeout.
  if (output[1] >= 0) ::close(output[1]);
  outputFd_ = output[0];
}

ChildProcess::~ChildProcess() {
  Stop();
  if (outputFd_ >= 0) ::close(outputFd_);
}

bool ChildProcess::Reap(bool block) {
  // Once reaped, the PID may go to another process, so it is never waited for again.
  if (pid_ <= 0 || exited_) return exited_;
  int status = 0;
  const pid_t done = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
  if (done != pid_) return false;
  exited_ = true;
  if (WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
  signalled_ = WIFSIGNALED(status);
  return true;
}

bool ChildProcess::Running() { return pid_ > 0 && !Reap(false); }

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!Reap(false)) {
    if (pid_ <= 0 || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kReapPause);
  }
  if (signalled_) return std::nullopt;
  return exitCode_;
}

std::string ChildProcess::ReadOutput(std::chrono::milliseconds timeout) {
  std::string text;
  if (outputFd_ < 0) return text;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::array<char, kOutputChunk> chunk{};
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd waiting{outputFd_, POLLIN, 0};
    if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t got = ::read(outputFd_, chunk.data(), chunk.size());
    if (got <= 0) break;
    text.append(chunk.data(), static_cast<std::size_t>(got));
  }
  return text;
}

void ChildProcess::Stop() {
  if (pid_ <= 0 || Reap(false)) return;
  ::kill(pid_, SIGTERM);
  // An empty result can also mean the child died of SIGTERM, which exited_ tells apart from a
  // child still running. Exit code 0 counts as true here, because the optional holds a value.
  if (WaitForExit(kTermGrace) || exited_) return;
  ::kill(pid_, SIGKILL);
  Reap(true);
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
    result.output = child.Error();
    return result;
  }
  // Reading comes before waiting: a child that fills the pipe blocks until someone reads, and
  // would not reach its exit.
  result.output = child.ReadOutput(timeout);
  result.exitCode = child.WaitForExit(timeout);
  return result;
}

}  // namespace e2e
