/*
 * Adapts Qt's key, focus, resize and paint handling to the layer's controls. Assigned edit text
 * shows at once or waits in waiting_ until a focus, a paint or ShowAssigned takes it; a picture
 * given by path likewise keeps just its path and size until a paint decodes it.
 */
#include "widgets.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QWindow>
#include <utility>

#include "form_window.h"

namespace forms::detail {

void ButtonWidget::keyPressEvent(QKeyEvent* event) {
  // A held Enter clicks once; its auto-repeats go to the base class.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void EditWidget::Assign(const QString& text) {
  auto* form = dynamic_cast<FormWindow*>(window());
  const QWindow* native = form != nullptr ? form->windowHandle() : nullptr;
  const bool canWait =
      native != nullptr && native->isExposed() && isVisible() && isReadOnly() && !hasFocus();
  if (!canWait) {
    // Drops an older waiting text, which the next paint would otherwise put over this newer one.
    waiting_.reset();
    Show(text);
    return;
  }
  waiting_ = text;
  form->ShowBeforePaint(this);
  update();  // asks for the paint that shows it
}

void EditWidget::ShowAssigned() {
  if (!waiting_) return;
  const QString text = std::move(*waiting_);
  // Emptied before Show, so code run by setText's signals finds nothing waiting and reads the new
  // text from the box.
  waiting_.reset();
  Show(text);
}

void EditWidget::Show(const QString& text) {
  setText(text);
  // As with the platform's edit boxes, assigned text leaves the cursor at the start.
  setCursorPosition(0);
}

void EditWidget::focusInEvent(QFocusEvent* event) {
  ShowAssigned();
  QLineEdit::focusInEvent(event);
}

void EditWidget::paintEvent(QPaintEvent* event) {
  // A paint that did not come through the window's update (a grab, an uncovered window)
  // shows the text that waits as well.
  ShowAssigned();
  QLineEdit::paintEvent(event);
}

void MaskLineEdit::focusInEvent(QFocusEvent* event) {
  // The base class may select text or move the cursor on focus, so the corrections follow it.
  QLineEdit::focusInEvent(event);
  if (event->reason() != Qt::MouseFocusReason) setCursorPosition(0);
  deselect();
}

bool RadioItemWidget::hitButton(const QPoint& position) const { return rect().contains(position); }

void RadioItemWidget::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
  const bool backward = key == Qt::Key_Up || key == Qt::Key_Left;
  if ((forward || backward) && onArrow && event->modifiers() == Qt::NoModifier) {
    event->accept();
    onArrow(forward);
    return;
  }
  QRadioButton::keyPressEvent(event);
}

void RadioGroupWidget::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  if (onResized) onResized();
}

void PanelWidget::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (caption.isEmpty()) return;
  QPainter painter(this);
  painter.drawText(contentsRect(), Qt::AlignCenter, caption);
}

bool ImageWidget::Load(const QString& path) {
  QImageReader reader(path);
  // A refused file leaves the current picture as it was.
  if (!reader.canRead() || !reader.size().isValid()) return false;
  path_ = path;
  picture_ = QImage();
  size_ = reader.size();
  update();
  return true;
}

void ImageWidget::Set(QImage decoded) {
  path_.clear();
  picture_ = std::move(decoded);
  size_ = picture_.size();
  update();
}

void ImageWidget::paintEvent(QPaintEvent*) {
  if (!path_.isEmpty()) {
    picture_.load(path_);
    // Cleared even when decoding fails, so a bad file is tried once and then paints nothing.
    path_.clear();
  }
  if (picture_.isNull()) return;
  QPainter painter(this);
  if (stretch) {
    painter.drawImage(rect(), picture_);
  } else {
    painter.drawImage(QPoint(0, 0), picture_);
  }
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(brushColor);
  // The one-pixel outline reaches one pixel past the rectangle's size: a 10 by 10 widget draws 9
  // by 9, keeping its right and bottom edges visible.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace forms::detail
