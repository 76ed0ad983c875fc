// A program started by a test, with its stdout and stderr on pipes. The test stops it by its
// PID; the destructor kills it (by PID) if it still runs, so no test leaves one behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace simtest {

class ChildProcess {
 public:
  // Starts path with args; empty when it could not be started.
  static std::optional<ChildProcess> Start(const std::string& path,
                                           const std::vector<std::string>& args);
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ~ChildProcess();

  pid_t Pid() const { return pid_; }
  // The first line of stdout without its newline; empty on time-out.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  bool Signal(int signal) const;
  // Waits for the exit and collects the rest of stdout and stderr. Empty on time-out.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

  const std::string& Stdout() const { return stdout_; }
  const std::string& Stderr() const { return stderr_; }

 private:
  ChildProcess(pid_t pid, int pidFd, int out, int err);
  void CloseAll();

  pid_t pid_ = -1;
  int pidFd_ = -1;
  int out_ = -1;
  int err_ = -1;
  bool reaped_ = false;
  std::string stdout_;
  std::string stderr_;
  std::size_t lineRead_ = 0;  // bytes of stdout handed out by ReadLine
};

}  // namespace simtest
