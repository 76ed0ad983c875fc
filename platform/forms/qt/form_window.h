// The top-level Qt window under a form (private to the layer).
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

namespace forms {
class TForm;
}

namespace forms::detail {

// Reports showing, activation and close requests to its form; never closes by itself.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(TForm* form) : form_(form) {}

  // The windows this form blocked while it is modal.
  std::vector<QPointer<QWidget>> blockedForms;
  // How many modal forms keep input away from this window now.
  int inputBlocks = 0;
  // The widget that had the focus when this form opened a modal window.
  QPointer<QWidget> focusBeforeModal;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TForm* form_;
};

}  // namespace forms::detail
