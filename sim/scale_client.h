// The scale-client role: plays the cash register in the scale adapter test. It sends weight
// requests at a fixed period (every Nth one malformed, on request; in bursts with a silent
// pause between them, on request), waits a bounded time for each reply, checks it and
// records its latency.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "endpoint.h"
#include "latency_stats.h"
#include "line_format.h"
#include "scale_frames.h"
#include "simulator_role.h"
#include "transmitter.h"
#include "wire_log.h"

namespace sim {

// How long a weight reply may take, from the request's last byte to the reply's last byte.
// The scale window answers at once, but a request that reaches it during its 300 ms signal
// waits for the signal's end and the next pass of up to 150 ms: such a request is still
// answered in time.
constexpr auto kWeightReplyTimeout = std::chrono::milliseconds{500};
constexpr auto kDefaultRequestPeriod = std::chrono::milliseconds{1000};
constexpr auto kLongestRequestPeriod = std::chrono::milliseconds{3'600'000};

struct ScaleClientConfig {
  // From one request to the next; a reply still awaited holds the next request back.
  std::chrono::milliseconds period = kDefaultRequestPeriod;
  std::size_t malformedEvery = 0;  // every Nth request malformed; 0: none
  std::string expectWeight;        // "123,456": every reply must carry it; empty: any weight
  std::size_t count = 0;           // stop after this many requests; 0: until Stop()
  // The reply window closes at this time-out. A request the PC has not read by then is
  // taken off the line, as on a real line where nobody received it.
  std::chrono::milliseconds replyTimeout = kWeightReplyTimeout;
  // After every burst requests the next one comes pause after the last instead of a period
  // after it, so that the PC's watchdog sees a silent line. burst 0: no pauses.
  std::size_t burst = 0;
  std::chrono::milliseconds pause{0};
  int baud = 0;  // pace requests at this speed; 0: one write of eight bytes
  LineFormat format = kScaleLineFormat;
  std::size_t wireLogCapacity = kDefaultWireLogCapacity;
  WireSink trace;
  std::function<void()> onFinished;  // on the worker thread, once count requests are judged
};

std::string ValidateScaleClientConfig(const ScaleClientConfig& config);

struct ScaleSummary {
  std::size_t requests = 0;  // sent, malformed ones included
  std::size_t malformedRequests = 0;
  // Judged at the end of each reply window. For a malformed request silence is right and
  // any reply wrong; it is never missing.
  std::size_t right = 0;
  std::size_t wrong = 0;
  std::size_t missing = 0;
  std::size_t silentOnMalformed = 0;  // of the right ones
  std::size_t strayBytes = 0;         // arrived while no reply was awaited
  // Requests that the PC did not read within their reply window, taken off the line then
  // (on a pseudo-terminal; a real line loses them by itself). Judged none of the above.
  std::size_t unread = 0;
  std::vector<std::uint8_t> lastReply;
  std::size_t bytesToPc = 0;  // the requests' bytes
  std::size_t bytesFromPc = 0;
  // From the write of a request's last byte to the read of its reply's 17th byte.
  LatencySummary latency;
  bool finished = false;
  bool lineLost = false;
};

class ScaleClient final : public SimulatorRole<ScaleClient, ScaleClientConfig, ScaleSummary,
                                               &ValidateScaleClientConfig> {
 public:
  ScaleClient(Endpoint endpoint, ScaleClientConfig config);
  ~ScaleClient() { Stop(); }

 private:
  friend SimulatorRole;

  // Keeps more than a reply's worth, so that an overlong reply is seen as such.
  static constexpr std::size_t kReplyCapacity = 64;

  struct ReplyWindow {
    bool open = false;
    bool malformed = false;
    Clock::time_point sentAt;
    Clock::time_point closesAt;
    std::array<std::uint8_t, kReplyCapacity> bytes{};
    std::size_t received = 0;  // may exceed kReplyCapacity
    std::optional<Clock::time_point> completeAt;
  };

  void Run();
  void SendRequest(Clock::time_point now);
  void ReadFromPc();
  void JudgeReply();
  bool Done() const;
  Clock::time_point NextDeadline(Clock::time_point now) const;

  const std::optional<WeightReplyBytes> expected_;
  // Worker-thread state.
  Transmitter transmitter_;
  ReplyWindow window_;
  std::size_t sent_ = 0;
  bool pendingMalformed_ = false;
  Clock::time_point nextSend_;
};

}  // namespace sim
