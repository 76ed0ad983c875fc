/*
 * Runs the Qt event loop in bounded stretches; WaitUntil checks its predicate between them, and at
 * least once even with a zero time-out.
 */
#include "qt_events.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace testsupport {
namespace {

constexpr auto kPollSlice = std::chrono::milliseconds{5};

}  // namespace

void PumpFor(std::chrono::milliseconds duration) {
  QEventLoop loop;
  QTimer::singleShot(duration, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

bool WaitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout) {
  const QDeadlineTimer deadline(timeout);
  while (!predicate()) {
    if (deadline.hasExpired()) return false;
    // With 3 ms left the slice is 3 ms, not 5.
    PumpFor(std::min(kPollSlice, std::chrono::milliseconds{deadline.remainingTime()}));
  }
  return true;
}

}  // namespace testsupport
