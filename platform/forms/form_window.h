// The top-level Qt window under a form (private to the layer).
#pragma once

#include <QWidget>

namespace forms {

class TForm;

// Reports showing, activation and close requests to its form; never closes by itself.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(TForm* form) : form_(form) {}

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TForm* form_;
};

}  // namespace forms
