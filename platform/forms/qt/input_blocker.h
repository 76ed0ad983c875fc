// Keeps input away from the windows behind a modal one without disabling them, so that they
// look as they do (the platform disables the window, not its controls).
#pragma once

#include <QObject>

class QWidget;

namespace forms::detail {

// True while widget's window is behind a modal form.
bool InputBlocked(const QWidget* widget);

// Each call blocks the window's input once more; the filter is installed on the application
// only while some window is blocked, so that it costs nothing otherwise.
void BlockInput(QWidget* window);
void UnblockInput(QWidget* window);

class InputBlocker : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace forms::detail
