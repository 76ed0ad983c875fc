// The top-level Qt window under a form (private to the layer).
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "native_forms.h"
#include "paint_pacing.h"
#include "widgets.h"

namespace forms::detail {

// Reports activation and close requests to its form; never closes by itself.
// Paints that Qt asks for on its own (after update()) come at most once per display frame,
// so a timer that changes counters a thousand times a second does not repaint as often.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(FormWindowEvents events);

  // How many modal forms keep input away from this window now.
  int inputBlocks = 0;

  // Runs paint, which asks Qt to paint at once (QWidget::repaint), past the pacing.
  template <class Paint>
  void PaintAtOnce(Paint paint) {
    const bool wasPainting = paintingNow_;
    paintingNow_ = true;
    ShowWaitingTexts();
    paint();
    paintingNow_ = wasPainting;
  }

  // An edit box whose assigned text waits for this window's next paint.
  void ShowBeforePaint(EditWidget* edit);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Lets a paced paint through: the window is painted and flushed now.
  void PaintNow();
  void ShowWaitingTexts();

  FormWindowEvents events_;
  PaintClock::time_point lastPaint_{};
  QTimer pacedPaint_;
  bool paintingNow_ = false;
  std::vector<QPointer<EditWidget>> waitingTexts_;
};

}  // namespace forms::detail
