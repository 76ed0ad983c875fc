// The benchmark's own register: answers every link request on a pseudo-terminal at once with
// a fixed reply, and keeps the time at which each request's first byte arrived. Its counts
// are what the benchmark reads the poll rate from, whoever polls: the program or a floor.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "endpoint.h"
#include "observed.h"
#include "pc_frame_recognizer.h"
#include "polled_line.h"
#include "worker_thread.h"

namespace bench {

class PollResponder final : public PolledLine {
 public:
  // First-byte times kept; later requests are counted only. Beyond any run's length.
  static constexpr std::size_t kTimeCapacity = 400'000;

  PollResponder() = default;
  ~PollResponder() override { Stop(); }
  PollResponder(const PollResponder&) = delete;
  PollResponder& operator=(const PollResponder&) = delete;

  // Opens the pseudo-terminal and starts answering. False, with the reason, when it cannot.
  bool Start(std::string& error);
  void Stop();

  const std::string& Path() const override { return path_; }

  std::size_t Requests() const override;
  std::size_t Closings() const override;
  bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const override;
  // The first-byte times of requests from (counted from 0) up to before to, as far as kept.
  std::vector<Clock::time_point> RequestTimes(std::size_t from, std::size_t to) const;

 private:
  struct State {
    std::size_t requests = 0;
    std::size_t closings = 0;
    std::vector<Clock::time_point> times;
  };

  void Run();
  void OnFrame(const sim::PcFrame& frame, Clock::time_point firstByte);

  std::optional<sim::Endpoint> endpoint_;
  std::string path_;
  sim::PcFrameRecognizer recognizer_;  // worker thread only
  sim::Observed<State> state_;
  sim::WorkerThread worker_;
};

}  // namespace bench
