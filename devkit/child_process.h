// Processes that a test starts and stops again by their PID: the object stops its child (if it
// still runs) when it goes, so no test leaves one behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct SpawnOptions {
  std::vector<std::string> argv;  // argv[0] is the program's path or a name on the test's PATH
  // "NAME=value", the child's whole environment; nothing: the test's own.
  std::optional<std::vector<std::string>> environment;
  std::string workingDirectory;  // empty: the test's own
  int keepOpenFd = -1;           // a descriptor the child inherits (e.g. Xvfb's -displayfd)
  bool captureOutput = false;    // the child's stdout and stderr into pipes, else the test's
};

class ChildProcess {
 public:
  static constexpr auto kTermGrace = std::chrono::milliseconds{3000};

  explicit ChildProcess(const SpawnOptions& options);
  // Stops the child if it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // Why the child did not start.
  const std::string& Error() const { return error_; }

  bool Running();
  // Sends signal to the child while it has not been reaped.
  bool Signal(int signal);

  // The next line of stdout without its newline (captureOutput only); nothing when none came
  // within timeout.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  // Collects the rest of stdout and stderr (captureOutput only) until the child closes them,
  // then reaps it: its exit code, or 128 + the signal that ended it; nothing when it did not
  // end within timeout.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  // Everything collected so far.
  const std::string& Stdout() const { return stdout_; }
  const std::string& Stderr() const { return stderr_; }

  // SIGTERM, then SIGKILL when the child is still there kTermGrace later.
  void Stop();

 private:
  bool Reap(bool block);
  void CloseOutput();

  pid_t pid_ = -1;
  int stdoutFd_ = -1;
  int stderrFd_ = -1;
  bool reaped_ = false;
  int status_ = 0;
  std::string error_;
  std::string stdout_;
  std::string stderr_;
  std::size_t lineRead_ = 0;  // bytes of stdout_ handed out by ReadLine
};

struct CommandResult {
  std::optional<int> exitCode;  // nothing: it did not end in time
  std::string output;           // stdout
  std::string errors;           // stderr, or why it did not start
};

// Runs a short command to its end (at most timeout) and returns its exit code and output.
CommandResult RunCommand(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment,
                         std::chrono::milliseconds timeout);

}  // namespace testsupport
