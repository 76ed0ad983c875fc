/*
 * Starts and stops one thread at a time; Start() resets the flag and the wake-up before the thread
 * exists, so an earlier Stop() cannot end the new body.
 */
#include "worker_thread.h"

#include <utility>

namespace sim {

bool WorkerThread::Start(std::function<void()> body) {
  if (thread_.joinable() || !wake_.Valid()) {
    return false;
  }
  stop_.store(false, std::memory_order_release);
  wake_.Clear();
  thread_ = std::thread(std::move(body));
  return true;
}

void WorkerThread::Stop() {
  if (!thread_.joinable()) {
    return;
  }
  stop_.store(true, std::memory_order_release);
  wake_.Signal();
  thread_.join();
}

}  // namespace sim
