// What the two roles of the simulator share: the line, the worker thread that serves it, the
// counters that other threads read and wait on, and the wire log. A role derives from it,
// passing itself, its configuration, its summary and the check of its configuration; it
// supplies Run() for the worker and must Stop() in its own destructor, before the members
// that its worker uses are gone.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>

#include "endpoint.h"
#include "latency_stats.h"
#include "line_timing.h"
#include "observed.h"
#include "wire_log.h"
#include "worker_thread.h"

namespace sim {

// SummaryType has the members `LatencySummary latency`, filled in from the samples when read,
// `std::size_t bytesToPc` and `bytesFromPc`, filled in from the wire log when read, and
// `bool lineLost`.
template <typename Role, typename Config, typename SummaryType,
          std::string (*Validate)(const Config&)>
class SimulatorRole {
 public:
  SimulatorRole(const SimulatorRole&) = delete;
  SimulatorRole& operator=(const SimulatorRole&) = delete;

  // False when it already runs or the configuration is invalid.
  bool Start() {
    if (!Validate(config_).empty()) {
      return false;
    }
    return worker_.Start([this] { static_cast<Role*>(this)->Run(); });
  }
  // Ends the worker and joins it. The summary and the log stay readable.
  void Stop() { worker_.Stop(); }
  bool Running() const { return worker_.Running(); }

  // The path the PC opens.
  const std::string& PeerPath() const { return endpoint_.PeerPath(); }
  SummaryType Summary() const {
    SummaryType summary = state_.Read([](const State& state) { return SummaryOf(state); });
    summary.bytesToPc = log_.Count(Direction::ToPc);
    summary.bytesFromPc = log_.Count(Direction::FromPc);
    return summary;
  }
  // Blocks until predicate(summary) holds; false on time-out.
  bool WaitForSummary(const std::function<bool(const SummaryType&)>& predicate,
                      std::chrono::milliseconds timeout) const {
    return state_.WaitUntil([&](const State& state) { return predicate(SummaryOf(state)); },
                            timeout);
  }
  WireLog& Log() { return log_; }
  const WireLog& Log() const { return log_; }

 protected:
  struct State {
    SummaryType counters;
    LatencyStats latency;
  };

  SimulatorRole(Endpoint endpoint, Config config)
      : endpoint_(std::move(endpoint)),
        config_(std::move(config)),
        log_(config_.wireLogCapacity, config_.trace) {}
  ~SimulatorRole() = default;

  // Reads what the PC wrote, logs it and hands each chunk to take(chunk, arrived). A bounded
  // number of reads per wake-up, so that a flood cannot starve the line's other direction.
  template <typename Take>
  void ReadFromLine(Take&& take) {
    std::array<std::uint8_t, kReadChunk> buffer{};
    for (int round = 0; round < kReadsPerWake; ++round) {
      const IoResult io = endpoint_.Read(buffer);
      if (io.status == IoStatus::Lost) {
        RestAfterLoss();
        return;
      }
      if (io.status != IoStatus::Ok) {
        return;
      }
      const auto arrived = Clock::now();
      const auto chunk = std::span<const std::uint8_t>(buffer).first(io.count);
      log_.Record(Direction::FromPc, chunk, arrived);
      take(chunk, arrived);
    }
  }

  // A failed device reports at once on every poll; rest instead of spinning.
  void RestAfterLoss() {
    state_.Update([](State& state) { state.counters.lineLost = true; });
    worker_.Wake().WaitUntil(Clock::now() + kLostLineRetry);
  }

  Endpoint endpoint_;
  const Config config_;
  WireLog log_;
  Observed<State> state_;
  WorkerThread worker_;

 private:
  static constexpr std::size_t kReadChunk = 512;
  static constexpr int kReadsPerWake = 16;

  static SummaryType SummaryOf(const State& state) {
    SummaryType summary = state.counters;
    summary.latency = state.latency.Summarize();
    return summary;
  }
};

}  // namespace sim
