// The Qt widgets under the controls (private to the layer).
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <functional>

namespace forms::detail {

// Enter clicks a focused button, as Space does.
class ButtonWidget : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A masked edit box that never selects its text when it takes the focus; from the keyboard
// the cursor goes to the first position, so typing overwrites the field from its start.
class MaskLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

// A radio button that takes a click anywhere in its cell, not only on its circle and text.
// The arrow keys go to onArrow (true: towards the next item), not to Qt's spatial moves.
class RadioItemWidget : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;
  std::function<void(bool forward)> onArrow;

 protected:
  bool hitButton(const QPoint& position) const override;
  void keyPressEvent(QKeyEvent* event) override;
};

// A group box that lays out its buttons again whenever it is resized.
class RadioGroupWidget : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;
  std::function<void()> onResized;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

// A frame with a caption drawn in its centre, beneath its children.
class PanelWidget : public QFrame {
 public:
  using QFrame::QFrame;
  QString caption;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class ImageWidget : public QWidget {
 public:
  using QWidget::QWidget;
  QImage picture;
  bool stretch = false;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A rectangle in its brush colour with a one-pixel black outline.
class ShapeWidget : public QWidget {
 public:
  using QWidget::QWidget;
  QColor brushColor = Qt::white;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace forms::detail
