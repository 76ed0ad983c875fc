// The window set of the program for one test of the scale test window: the three forms, COM1
// mapped to a fresh pseudo-terminal whose other end the simulator's scale client plays, and
// recorders of what the window shows while a run goes on.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "com_port_override.h"
#include "endpoint.h"
#include "forms.h"
#include "qt_window_set.h"
#include "scale_client.h"

namespace unit3test {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// One paint of the signal bar: the brush it was painted with and the message line meanwhile.
struct BarPaint {
  Clock::time_point time;
  forms::TColor colour;
  std::string message;
};

// A text of the message line, from the moment the run loop's pump let it be seen.
struct MessageChange {
  Clock::time_point time;
  std::string text;
};

// Which of the window's buttons are enabled.
struct ButtonStates {
  bool start = false;
  bool stop = false;
  bool reset = false;
  bool exit = false;
  bool operator==(const ButtonStates&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ButtonStates& states);
ButtonStates ShownButtons();

// The state table of the window.
constexpr ButtonStates kBeforeFirstRun{.start = true, .stop = false, .reset = false, .exit = true};
constexpr ButtonStates kRunning{.start = false, .stop = true, .reset = false, .exit = false};
constexpr ButtonStates kAfterRun{.start = true, .stop = false, .reset = true, .exit = true};
constexpr ButtonStates kAfterReset = kBeforeFirstRun;

// The three windows, created in the start-up order and gone at the end of the test.
using testsupport::WindowSetTest;

// Whether the control, or a widget inside it, has the keyboard focus of its window.
bool HoldsFocus(forms::TControl* control);

class ScaleWindowTest : public WindowSetTest {
 protected:
  // Far beyond every run of these tests; a run still going then is stopped and fails the test.
  static constexpr auto kRunGuard = std::chrono::seconds{8};
  // The slack of a timed event: the run loop's pump comes round every read time (150 ms), and
  // a 300 ms signal may hold it up once more.
  static constexpr milliseconds kEarly{50};
  static constexpr milliseconds kLate{500};

  ScaleWindowTest();
  ~ScaleWindowTest() override;
  void SetUp() override;
  void TearDown() override;

  // Runs action on the GUI thread offset after Start; it fires inside the run loop's pump.
  void At(milliseconds offset, std::function<void()> action);
  void StopAt(milliseconds offset);
  // Starts the simulator's scale client on the line now: its first request goes out at once.
  void StartClient(sim::ScaleClientConfig config);
  void StartClientAt(milliseconds offset, sim::ScaleClientConfig config);

  // Shows the window modally and clicks Start in it; the scheduled actions run during the run.
  // After the run, afterRun runs in the still open window, then Exit closes it unless
  // exitAfterRun is false.
  void Run(bool exitAfterRun = true);
  std::function<void()> afterRun_;

  milliseconds SinceStart(Clock::time_point time) const;
  // The paints of the bar whose colour differs from the paint before.
  std::vector<BarPaint> BarChanges() const;
  std::vector<BarPaint> PaintsOf(forms::TColor colour) const;
  // The texts the message line showed during the run, in order, repeats folded.
  std::vector<std::string> Messages() const;
  // Everything the window sent to the register's side, and when each request went out.
  std::vector<std::uint8_t> BytesFromWindow() const;
  std::vector<Clock::time_point> RequestTimes() const;
  std::optional<Clock::time_point> LastByteFromWindow() const;

  std::optional<sim::Endpoint> line_;  // until the client takes it
  std::string linePath_;
  std::optional<testsupport::ComPortOverride> lineMapping_;  // COM1 to the line
  std::unique_ptr<sim::ScaleClient> client_;
  Clock::time_point start_{};
  Clock::time_point runEnd_{};
  bool guardStopped_ = false;
  std::vector<BarPaint> paints_;
  std::vector<MessageChange> messages_;

 private:
  class BarWatcher;
  std::vector<std::pair<milliseconds, std::function<void()>>> actions_;
  std::unique_ptr<BarWatcher> barWatcher_;
};

}  // namespace unit3test
