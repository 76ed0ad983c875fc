// Processes that a test starts, and stops again by their PID when it ends.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct SpawnOptions {
  std::vector<std::string> argv;         // argv[0] is the program path or a name on PATH
  std::vector<std::string> environment;  // "NAME=value"; the whole environment of the child
  std::string workingDirectory;          // empty: the test's own
  int keepOpenFd = -1;                   // a descriptor the child inherits (e.g. -displayfd)
  bool captureOutput = false;            // the child's standard output into a pipe
};

class ChildProcess {
 public:
  static constexpr auto kTermGrace = std::chrono::milliseconds{3000};

  explicit ChildProcess(const SpawnOptions& options);
  // Stops the child if it still runs: SIGTERM, then SIGKILL after kTermGrace.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  const std::string& Error() const { return error_; }

  // The exit code once the child has ended within timeout; nothing if it still runs (or was
  // ended by a signal, which Signalled() tells).
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  bool Signalled() const { return signalled_; }
  bool Running();

  // Standard output read until the child closes it or timeout passes (captureOutput only).
  std::string ReadOutput(std::chrono::milliseconds timeout);

  void Stop();

 private:
  bool Reap(bool block);
  pid_t pid_ = -1;
  int outputFd_ = -1;
  bool exited_ = false;
  bool signalled_ = false;
  int exitCode_ = -1;
  std::string error_;
};

struct CommandResult {
  std::optional<int> exitCode;  // nothing: it did not end in time
  std::string output;
};

// Runs a short command to its end (at most timeout) and returns its exit code and output.
CommandResult RunCommand(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment,
                         std::chrono::milliseconds timeout);

}  // namespace e2e
