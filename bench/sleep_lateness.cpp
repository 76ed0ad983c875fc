#include "sleep_lateness.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <time.h>

#include <cerrno>
#include <vector>

#include "bench_support.h"
#include "scheduling.h"
#include "timing_stats.h"

namespace bench {
namespace {

// An interrupted sleep resumes to the same deadline; a few signals at most come in a run.
constexpr int kMostResumes = 16;

timespec AsTimespec(Clock::time_point when) {
  const auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch());
  return {static_cast<time_t>(sinceEpoch.count() / std::nano::den),
          static_cast<long>(sinceEpoch.count() % std::nano::den)};
}

std::string SchedulingOfThisThread() {
  int policy = 0;
  sched_param param{};
  if (pthread_getschedparam(pthread_self(), &policy, &param) == 0 && policy == SCHED_FIFO) {
    return "SCHED_FIFO " + std::to_string(param.sched_priority);
  }
  return "nice " + std::to_string(getpriority(PRIO_PROCESS, 0));
}

}  // namespace

SleepLatenessProbe::~SleepLatenessProbe() {
  stop_.store(true, std::memory_order_release);
  if (thread_.joinable()) thread_.join();
}

void SleepLatenessProbe::Start(std::chrono::milliseconds interval, std::size_t wakeUps) {
  if (thread_.joinable()) return;
  thread_ = std::thread([this, interval, wakeUps] { Run(interval, wakeUps); });
}

LatenessFigures SleepLatenessProbe::Finish() {
  if (!thread_.joinable()) return {};
  thread_.join();
  return figures_;
}

void SleepLatenessProbe::Run(std::chrono::milliseconds interval, std::size_t wakeUps) {
  // The same call as the polling threads make, so the same class and priority.
  sched::RaiseToHighestPriority();
  figures_.scheduling = SchedulingOfThisThread();
  std::vector<double> latenessMs;
  latenessMs.reserve(wakeUps);
  Clock::time_point due = Clock::now();
  for (std::size_t i = 0; i < wakeUps && !stop_.load(std::memory_order_acquire); ++i) {
    due += interval;
    const timespec at = AsTimespec(due);
    for (int resumes = 0; resumes < kMostResumes &&
                          clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR;
         ++resumes) {
    }
    const Clock::time_point woke = Clock::now();
    latenessMs.push_back(Milliseconds(woke - due));
    // A wake-up later than the next deadline moves the schedule on, as the floors' does.
    if (due + interval < woke) due = woke;
  }
  figures_.wakeUps = latenessMs.size();
  figures_.medianMs = Percentile(latenessMs, kMedianPercentile);
  figures_.p99Ms = Percentile(std::move(latenessMs), kTailPercentile);
}

}  // namespace bench
