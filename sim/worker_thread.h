// The background thread of a simulator role, with its stop flag and wake-up event.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "wake_event.h"

namespace sim {

class WorkerThread {
 public:
  WorkerThread() = default;
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;
  ~WorkerThread() { Stop(); }

  // False when it already runs or the wake-up event could not be made.
  bool Start(std::function<void()> body);
  // Asks the body to end, wakes it and joins. The body's waits are bounded, so this is too.
  void Stop();
  bool Running() const { return thread_.joinable(); }

  bool StopRequested() const { return stop_.load(std::memory_order_acquire); }
  const WakeEvent& Wake() const { return wake_; }
  // POSIX only: the wake-up's descriptor, for a poll() beside other descriptors.
  int WakeFd() const { return wake_.Fd(); }

 private:
  WakeEvent wake_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace sim
