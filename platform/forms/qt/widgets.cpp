/*
 * Controls as Qt widgets that change how Qt handles keys, focus and painting. Two of them put work
 * off until a paint: a read-only edit box holds assigned text back, and an image keeps a path
 * until its pixels are needed. A masked box takes typing, deletion and composed text through its
 * mask, one step at a time, and leaves to QLineEdit only the keys that change no text. Radio items
 * and their group pass arrow keys and resizes to handlers set from outside, which may be empty.
 */
#include "widgets.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QWindow>
#include <utility>

#include "form_window.h"
#include "picture_files.h"

namespace forms::detail {

void ButtonWidget::keyPressEvent(QKeyEvent* event) {
  // A held Enter clicks once: its repeats go to QPushButton instead.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

// Text waits only in a visible, read-only box without the focus, in an exposed form window; in any
// other case it is set at once, and text still waiting is dropped so that it cannot overwrite the
// newer one.
void EditWidget::Assign(const QString& text) {
  auto* form = dynamic_cast<FormWindow*>(window());
  const QWindow* native = form != nullptr ? form->windowHandle() : nullptr;
  const bool canWait =
      native != nullptr && native->isExposed() && isVisible() && isReadOnly() && !hasFocus();
  if (!canWait) {
    waiting_.reset();
    Show(text);
    return;
  }
  // A later text replaces the one that waits: "1", "2" and "3" assigned before one paint cost a
  // single setText, with "3".
  waiting_ = text;
  form->ShowBeforePaint(this);
  update();  // asks for the paint that shows it
}

void EditWidget::ShowAssigned() {
  if (!waiting_) return;
  const QString text = std::move(*waiting_);
  // Emptied before the text is set, so that a call coming back here meanwhile finds nothing
  // waiting.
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
  // QLineEdit may select the whole text on focus, so it runs first and the selection is removed
  // after it. After a mouse click the cursor is left to the click.
  QLineEdit::focusInEvent(event);
  if (event->reason() != Qt::MouseFocusReason) setCursorPosition(0);
  deselect();
}

void MaskLineEdit::SetMask(const EditMask& mask) {
  mask_ = mask;
  const bool masked = !mask_.Empty();
  if (masked) setMaxLength(static_cast<int>(mask_.Length()));
  // Dropped text would enter the box without passing the mask.
  setAcceptDrops(!masked);
  // The menu's Paste and Undo would go round the mask's rules.
  setContextMenuPolicy(masked ? Qt::NoContextMenu : Qt::DefaultContextMenu);
}

// Runs one mask step on the text fitted to the mask. The step changes the text in place and
// returns the new cursor. A selection of characters 2 to 4 gives start 2 and end 5; a bare cursor
// at 3 gives 3 for both.
void MaskLineEdit::Edit(const std::function<std::size_t(std::wstring& text, std::size_t start,
                                                        std::size_t end)>& step) {
  std::wstring shown = mask_.Fit(text().toStdWString());
  const auto start =
      static_cast<std::size_t>(hasSelectedText() ? selectionStart() : cursorPosition());
  const auto end = static_cast<std::size_t>(hasSelectedText() ? selectionEnd() : cursorPosition());
  const std::size_t cursor = step(shown, start, end);
  setText(QString::fromStdWString(shown));
  // Comes after setText, which moves the cursor to the end.
  setCursorPosition(static_cast<int>(cursor));
}

namespace {

// The keys a masked box leaves to the line edit: they move the cursor or the selection, or
// copy, and change no text.
bool MovesOrCopies(QKeyEvent* event) {
  for (const QKeySequence::StandardKey key :
       {QKeySequence::Copy, QKeySequence::SelectAll, QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar, QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine, QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar, QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine}) {
    if (event->matches(key)) return true;
  }
  return false;
}

bool TypesText(const QKeyEvent* event) {
  const auto commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  // Shift is not among the commands, so capitals count as typing; Enter's text is a control
  // character and does not.
  return (event->modifiers() & commands) == 0 && !event->text().isEmpty() &&
         event->text().at(0).isPrint();
}

}  // namespace

void MaskLineEdit::keyPressEvent(QKeyEvent* event) {
  if (mask_.Empty() || isReadOnly() || MovesOrCopies(event)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (event == QKeySequence::Cut) {
    // Copied first, because the edit replaces the text and the selection goes with it.
    copy();
    Edit([this](std::wstring& text, std::size_t start, std::size_t end) {
      return mask_.Delete(text, start, end);
    });
  } else if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
    Edit([this](std::wstring& text, std::size_t start, std::size_t end) {
      return mask_.Backspace(text, start, end);
    });
  } else if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
    Edit([this](std::wstring& text, std::size_t start, std::size_t end) {
      return mask_.Delete(text, start, end);
    });
  } else if (TypesText(event)) {
    // One edit for each character, so that each starts at the cursor the one before it left.
    for (const QChar c : event->text()) {
      Edit([this, c](std::wstring& text, std::size_t start, std::size_t end) {
        return mask_.Type(text, start, end, static_cast<wchar_t>(c.unicode()));
      });
    }
  } else {
    // Every other editing key (paste, undo, deleting words) would go round the mask; keys
    // that are not the box's (Enter, Escape, shortcuts) go on to the window.
    event->ignore();
    return;
  }
  event->accept();
}

void MaskLineEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (mask_.Empty() || isReadOnly()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  // Composed text is typed character by character; what is still being composed waits.
  for (const QChar c : event->commitString()) {
    Edit([this, c](std::wstring& text, std::size_t start, std::size_t end) {
      return mask_.Type(text, start, end, static_cast<wchar_t>(c.unicode()));
    });
  }
  event->accept();
}

// The whole rectangle takes the click, also the space beside the label.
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
  const QSize size = PictureFileSize(path);
  if (!size.isValid()) return false;
  path_ = path;
  // The old pixels go at once, while the new size is already known; the path stays until a paint
  // reads it.
  picture_ = QImage();
  size_ = size;
  update();
  return true;
}

void ImageWidget::Set(QImage decoded) {
  // A path still waiting would replace this picture at the next paint.
  path_.clear();
  picture_ = std::move(decoded);
  size_ = picture_.size();
  update();
}

void ImageWidget::paintEvent(QPaintEvent*) {
  if (!path_.isEmpty()) {
    picture_ = ReadPictureFile(path_);
    // Cleared even when the read fails, so a bad file is tried once and not at every paint.
    path_.clear();
  }
  if (picture_.isNull()) return;
  QPainter painter(this);
  if (stretch) {
    // Fills the widget without keeping the proportions; unstretched, the picture keeps its size
    // from the top left corner.
    painter.drawImage(rect(), picture_);
  } else {
    painter.drawImage(QPoint(0, 0), picture_);
  }
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(brushColor);
  // A one-pixel outline reaches one pixel past the rectangle's width and height: a 100 by 50
  // widget draws 99 by 49, which keeps the right and bottom edges inside.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace forms::detail
