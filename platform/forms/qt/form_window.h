// The top-level Qt window under a form (private to the layer).
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "paint_pacing.h"

namespace forms {
class TForm;
}

namespace forms::detail {

// Reports showing, activation and close requests to its form; never closes by itself.
// Paints that Qt asks for on its own (after update()) come at most once per display frame,
// so a timer that changes counters a thousand times a second does not repaint as often.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(TForm* form);

  // The windows this form blocked while it is modal.
  std::vector<QPointer<QWidget>> blockedForms;
  // How many modal forms keep input away from this window now.
  int inputBlocks = 0;
  // The widget that had the focus when this form opened a modal window.
  QPointer<QWidget> focusBeforeModal;

  // Runs paint, which asks Qt to paint at once (QWidget::repaint), past the pacing.
  template <class Paint>
  void PaintAtOnce(Paint paint) {
    const bool wasPainting = paintingNow_;
    paintingNow_ = true;
    paint();
    paintingNow_ = wasPainting;
  }

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Lets a paced paint through: the window is painted and flushed now.
  void PaintNow();

  TForm* form_;
  PaintClock::time_point lastPaint_{};
  QTimer pacedPaint_;
  bool paintingNow_ = false;
};

}  // namespace forms::detail
