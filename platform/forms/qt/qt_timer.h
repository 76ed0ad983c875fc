// TTimer's platform timer in the Qt backend (private to the layer and its tests).
#pragma once

#include <QTimer>
#include <functional>

#include "timer_backend.h"

namespace forms::detail {

class QtTimerBackend : public TimerBackend {
 public:
  explicit QtTimerBackend(std::function<void()> tick);

  void Start(unsigned intervalMs) override;
  void Stop() override;
  void Post(std::function<void()> work) override;

  const QTimer& Timer() const { return timer_; }

 private:
  QTimer timer_;
  QTimer posted_;
  std::function<void()> postedWork_;
};

}  // namespace forms::detail
