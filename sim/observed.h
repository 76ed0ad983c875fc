// State that a worker thread changes and other threads read or wait on.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace sim {

template <typename State>
class Observed {
 public:
  template <typename Change>
  void Update(Change&& change) {
    {
      const std::lock_guard lock(mutex_);
      change(state_);
    }
    changed_.notify_all();
  }

  template <typename Reader>
  auto Read(Reader&& reader) const {
    const std::lock_guard lock(mutex_);
    return reader(state_);
  }

  // Blocks until predicate(state) holds; false when the time-out passed first.
  template <typename Predicate>
  bool WaitUntil(Predicate&& predicate, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return predicate(state_); });
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  State state_{};
};

}  // namespace sim
