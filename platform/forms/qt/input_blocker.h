// Keeps input away from the windows behind a modal one without disabling them, so that they
// look as they do (the platform disables the window, not its controls). BlockInput and
// UnblockInput (native_forms.h) count the blocks of each window; the filter is installed on
// the application only while some window is blocked, so that it costs nothing otherwise.
#pragma once

#include <QObject>

namespace forms::detail {

class InputBlocker : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace forms::detail
