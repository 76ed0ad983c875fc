// How a run of ecr-sim ends: the user's interrupt (SIGINT, SIGTERM or SIGHUP on POSIX; Ctrl+C
// or Ctrl+Break on Windows), or the role reporting that it is done. The handlers only wake the
// main thread, which stops the role and prints the summary.
#pragma once

#include <memory>
#include <string>

namespace sim {

class RunEnd {
 public:
  // Installs the handlers; made before any thread starts, so that every thread inherits a
  // POSIX signal mask. nullptr with the reason in error when it cannot be.
  static std::unique_ptr<RunEnd> Install(std::string& error);
  virtual ~RunEnd() = default;

  // Any thread: the run is over.
  virtual void Finish() = 0;
  // Blocks until an interrupt or Finish(); each wait inside is bounded.
  virtual void Wait() = 0;
};

}  // namespace sim
