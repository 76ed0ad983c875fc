// The run's control and observer on the console: stops on the user's signal, waits in short
// blocking slices so the signal is seen soon, and writes the trace and the live line.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "live_line.h"
#include "run_control.h"

namespace cli {

class ConsoleControl final : public RunControl {
 public:
  // The longest a wait sleeps before it looks at the stop flag again.
  static constexpr auto kStopCheckSlice = std::chrono::milliseconds{50};

  bool StopRequested() override;
  void WaitUntil(Clock::time_point deadline) override;
};

class ConsoleObserver final : public RunObserver {
 public:
  // The live line is redrawn at most this often.
  static constexpr auto kLiveLineRefresh = std::chrono::milliseconds{200};

  // liveLine: the line's text now; shown only when live is set.
  ConsoleObserver(bool trace, bool live, std::function<std::string()> liveLine)
      : trace_(trace), live_(live), liveLine_(std::move(liveLine)) {}

  void OnExchange(std::uint64_t number, std::string_view note,
                  const std::vector<WireFrame>& frames) override;
  // Removes the live line, before the summary.
  void Finish();

 private:
  const bool trace_;
  const bool live_;
  std::function<std::string()> liveLine_;
  std::chrono::steady_clock::time_point lastDrawn_{};
  LiveLine line_;
};

}  // namespace cli
