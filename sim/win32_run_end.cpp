// Ctrl+C and Ctrl+Break come through a console control handler, on a thread of their own:
// it only signals the event the main thread waits on.
#include <windows.h>

#include <atomic>

#include "run_end.h"
#include "wake_event.h"

namespace sim {

namespace {

std::atomic<WakeEvent*> interrupted{nullptr};

BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
    return FALSE;
  }
  if (WakeEvent* wake = interrupted.load()) {
    wake->Signal();
  }
  return TRUE;
}

class ConsoleRunEnd final : public RunEnd {
 public:
  ConsoleRunEnd() { interrupted.store(&finished_); }
  ~ConsoleRunEnd() override {
    SetConsoleCtrlHandler(OnConsoleControl, FALSE);
    interrupted.store(nullptr);
  }
  ConsoleRunEnd(const ConsoleRunEnd&) = delete;
  ConsoleRunEnd& operator=(const ConsoleRunEnd&) = delete;

  bool Valid() const { return finished_.Valid(); }
  void Finish() override { finished_.Signal(); }
  void Wait() override {
    while (!finished_.Signalled()) {  // each pass is bounded by kLongestWait
      finished_.WaitUntil(Clock::now() + kLongestWait);
    }
  }

 private:
  WakeEvent finished_;
};

}  // namespace

std::unique_ptr<RunEnd> RunEnd::Install(std::string& error) {
  auto end = std::make_unique<ConsoleRunEnd>();
  if (!end->Valid() || !SetConsoleCtrlHandler(OnConsoleControl, TRUE)) {
    error = "no console control handler";
    return nullptr;
  }
  return end;
}

}  // namespace sim
