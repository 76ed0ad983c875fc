// TTimer's platform timer over a timerfd with absolute deadlines.
#include <sys/timerfd.h>
#include <unistd.h>

#include <QTimer>
#include <array>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "qt_timer.h"
#include "timer_backend.h"

namespace forms::detail {
namespace {

constexpr auto kNanosecondsPerSecond = 1'000'000'000LL;

// steady_clock is CLOCK_MONOTONIC on Linux, so its time points arm the timerfd directly.
itimerspec AbsoluteOnce(TimerClock::time_point deadline) {
  const auto ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
  itimerspec spec{};
  spec.it_value.tv_sec = static_cast<time_t>(ns / kNanosecondsPerSecond);
  spec.it_value.tv_nsec = static_cast<long>(ns % kNanosecondsPerSecond);
  return spec;
}

}  // namespace

QtTimerBackend::QtTimerBackend(std::function<void()> tick) : tick_(std::move(tick)) {
  fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (fd_ >= 0) {
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { Expired(); });
  }
  posted_.setSingleShot(true);
  posted_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&posted_, &QTimer::timeout, &posted_, [this] {
    const std::function<void()> work = std::move(postedWork_);
    postedWork_ = nullptr;
    if (work) work();
  });
}

QtTimerBackend::~QtTimerBackend() {
  notifier_.reset();
  if (fd_ >= 0) close(fd_);
}

void QtTimerBackend::Start(unsigned intervalMs) {
  interval_ = std::chrono::milliseconds{intervalMs};
  running_ = true;
  Arm(TimerClock::now() + interval_);
}

void QtTimerBackend::Stop() {
  running_ = false;
  if (fd_ >= 0) {
    const itimerspec disarmed{};
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &disarmed, nullptr);
  }
}

void QtTimerBackend::Post(std::function<void()> work) {
  // A zero timer, not a posted event (which QTimer::singleShot(0) would be): it runs from the
  // loop's timer pass, after the waiting input, where the tick may handle messages first.
  postedWork_ = std::move(work);
  posted_.start(0);
}

void QtTimerBackend::Arm(TimerClock::time_point deadline) {
  deadline_ = deadline;
  if (fd_ < 0) return;
  const itimerspec spec = AbsoluteOnce(deadline);
  timerfd_settime(fd_, TFD_TIMER_ABSTIME, &spec, nullptr);
}

void QtTimerBackend::Expired() {
  // Reading clears the readable state; an expiry that a restart made void reads nothing.
  std::uint64_t expirations = 0;
  if (read(fd_, &expirations, sizeof expirations) != static_cast<ssize_t>(sizeof expirations)) {
    return;
  }
  if (!running_) return;
  // The next deadline is armed before the tick runs, so the handler's time does not shift it.
  Arm(NextDeadline(deadline_, interval_, TimerClock::now()));
  tick_();
}

std::unique_ptr<TimerBackend> MakeTimerBackend(std::function<void()> tick) {
  return std::make_unique<QtTimerBackend>(std::move(tick));
}

}  // namespace forms::detail
