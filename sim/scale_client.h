// The scale-client role: plays the cash register in the scale adapter test. It sends weight
// requests at a fixed period (every Nth one malformed, on request), waits a bounded time for
// each reply, checks it and records its latency.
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
#include "observed.h"
#include "scale_frames.h"
#include "transmitter.h"
#include "wire_log.h"
#include "worker_thread.h"

namespace sim {

// A weight reply must be complete this long after the request's last byte went out.
constexpr auto kWeightReplyTimeout = std::chrono::milliseconds{100};
constexpr auto kDefaultRequestPeriod = std::chrono::milliseconds{200};
constexpr auto kLongestRequestPeriod = std::chrono::milliseconds{3'600'000};

struct ScaleClientConfig {
  std::chrono::milliseconds period = kDefaultRequestPeriod;
  std::size_t malformedEvery = 0;  // every Nth request malformed; 0: none
  std::string expectWeight;        // "123,456": every reply must carry it; empty: any weight
  std::size_t count = 0;           // stop after this many requests; 0: until Stop()
  // The reply window closes at this time-out, or earlier when the next request is due.
  std::chrono::milliseconds replyTimeout = kWeightReplyTimeout;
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
  std::vector<std::uint8_t> lastReply;
  // From the write of a request's last byte to the read of its reply's 17th byte.
  LatencySummary latency;
  bool finished = false;
  bool lineLost = false;
};

class ScaleClient {
 public:
  ScaleClient(Endpoint endpoint, ScaleClientConfig config);
  ~ScaleClient();
  ScaleClient(const ScaleClient&) = delete;
  ScaleClient& operator=(const ScaleClient&) = delete;

  bool Start();
  void Stop();
  bool Running() const { return worker_.Running(); }

  const std::string& PeerPath() const { return endpoint_.PeerPath(); }
  ScaleSummary Summary() const;
  bool WaitForSummary(const std::function<bool(const ScaleSummary&)>& predicate,
                      std::chrono::milliseconds timeout) const;
  WireLog& Log() { return log_; }
  const WireLog& Log() const { return log_; }

 private:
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
  struct State {
    ScaleSummary counters;
    LatencyStats latency;
  };
  static ScaleSummary SummaryOf(const State& state);

  void Run();
  void SendRequest(Clock::time_point now);
  void ReadFromPc();
  void JudgeReply();
  bool Done() const;
  Clock::time_point NextDeadline(Clock::time_point now) const;

  Endpoint endpoint_;
  const ScaleClientConfig config_;
  const std::optional<WeightReplyBytes> expected_;
  WireLog log_;
  Observed<State> state_;
  // Worker-thread state.
  Transmitter transmitter_;
  ReplyWindow window_;
  std::size_t sent_ = 0;
  bool pendingMalformed_ = false;
  Clock::time_point nextSend_;
  WorkerThread worker_;
};

}  // namespace sim
