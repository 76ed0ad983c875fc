// The Qt widgets under the controls (private to the layer).
#pragma once

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "mask_text.h"

namespace forms::detail {

// Enter clicks a focused button, as Space does.
class ButtonWidget : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A label that remembers what its face was last fitted for, so that a fit runs once per
// change of its text, face or room, not on every assignment.
class LabelWidget : public QLabel {
 public:
  using QLabel::QLabel;
  struct FitKey {
    QString text;
    QFont face;  // at the designed width
    int room = 0;
    bool operator==(const FitKey&) const = default;
  };
  std::optional<FitKey> fitted;
};

// A plain edit box whose assigned text may wait for its window's next paint: a read-only
// counter that changes a thousand times a second lays out its text once a frame, not at every
// change. Only a read-only box without the focus, in a window on the screen, waits; anything
// that may look at the text in the box itself (the focus, a paint, editing) shows it first.
class EditWidget : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  // The text assigned last, whether it is shown yet or not.
  QString AssignedText() const { return waiting_.value_or(text()); }
  // Shows text now, or at the window's next paint, with the cursor at the start.
  void Assign(const QString& text);
  // Shows a text that still waits, now.
  void ShowAssigned();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Show(const QString& text);
  std::optional<QString> waiting_;
};

// A masked edit box that never selects its text when it takes the focus; from the keyboard
// the cursor goes to the first position, so typing overwrites the field from its start. With a
// mask, every key that changes the text goes through the mask's editing rules; pasted and
// dropped text is refused, as it could break the mask.
class MaskLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  void SetMask(const EditMask& mask);
  const EditMask& Mask() const { return mask_; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  // Applies one editing step to the text and puts the cursor where the step leaves it.
  void Edit(const std::function<std::size_t(std::wstring& text, std::size_t start,
                                            std::size_t end)>& step);
  EditMask mask_;
};

// A combo box that keeps the handler of typed text for each edit field it is given.
class ComboBoxWidget : public QComboBox {
 public:
  using QComboBox::QComboBox;
  std::function<void()> onTyped;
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

// A picture that is decoded when it is first painted: a window built at start but shown later
// (the About window) does not delay the first one.
class ImageWidget : public QWidget {
 public:
  using QWidget::QWidget;
  // Takes the picture file (a resource path) without decoding it; false when its header does
  // not read as a picture.
  bool Load(const QString& path);
  void Set(QImage decoded);
  QSize PictureSize() const { return size_; }
  bool stretch = false;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString path_;  // still to be decoded, when not empty
  QImage picture_;
  QSize size_;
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
