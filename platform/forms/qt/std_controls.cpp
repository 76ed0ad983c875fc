// Buttons, labels and edit boxes over Qt widgets.
#include "std_controls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRect>

#include "application.h"
#include "geometry.h"
#include "input_blocker.h"
#include "mask_text.h"
#include "qt_bridge.h"
#include "text_fit.h"
#include "widgets.h"

namespace forms {
namespace {

QPushButton* AsButton(QWidget* widget) { return static_cast<QPushButton*>(widget); }
detail::LabelWidget* AsLabel(QWidget* widget) { return static_cast<detail::LabelWidget*>(widget); }
QLineEdit* AsLineEdit(QWidget* widget) { return static_cast<QLineEdit*>(widget); }
// The only other line edit under a TEdit is a masked box's.
detail::MaskLineEdit* AsMaskEdit(QWidget* widget) {
  return static_cast<detail::MaskLineEdit*>(widget);
}

constexpr Qt::Alignment kLabelAlignment = Qt::AlignLeft | Qt::AlignTop;
constexpr int kLabelTextFlags = static_cast<int>(kLabelAlignment) | Qt::TextExpandTabs;

std::string LineEditText(const QLineEdit* edit) { return detail::FromQString(edit->text()); }

}  // namespace

TButton::TButton(TWinControl* parent) : TControl(parent, new detail::ButtonWidget, true) {
  QObject::connect(AsButton(Widget()), &QPushButton::clicked, Widget(),
                   [this] { Application()->RunHandler(OnClick, this); });
}

std::string TButton::Caption() const { return detail::FromQString(AsButton(Widget())->text()); }

void TButton::SetCaption(std::string_view caption) {
  const QString text = detail::ToQString(caption);
  if (text != AsButton(Widget())->text()) AsButton(Widget())->setText(text);
}

void TButton::Click() {
  if (Widget()->isEnabled() && !detail::InputBlocked(Widget())) AsButton(Widget())->click();
}

TLabel::TLabel(TWinControl* parent) : TControl(parent, new detail::LabelWidget, false) {
  QLabel* label = AsLabel(Widget());
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(kLabelAlignment);
  label->setAutoFillBackground(!transparent_);
}

std::string TLabel::Caption() const { return detail::FromQString(AsLabel(Widget())->text()); }

void TLabel::SetCaption(std::string_view caption) {
  // The same text again (an answered poll's identification) costs no layout and no fit.
  const QString text = detail::ToQString(caption);
  if (text == AsLabel(Widget())->text()) return;
  AsLabel(Widget())->setText(text);
  FitToText();
}

void TLabel::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Widget()->setAutoFillBackground(!transparent_);
}

void TLabel::ApplyFont() {
  TControl::ApplyFont();
  FitToText();
}

void TLabel::FitToText() {
  detail::LabelWidget* label = AsLabel(Widget());
  if (!autoSize_) {
    // A label that keeps its design bounds keeps the designed face too.
    label->fitted.reset();
    SetFontStretch(detail::kDesignedStretch);
    return;
  }
  const QWidget* parent = label->parentWidget();
  if (parent != nullptr) {
    // The room up to the right edge of the parent's client area, inside its frame.
    QFont face = label->font();
    face.setStretch(QFont::AnyStretch);
    detail::LabelWidget::FitKey key{label->text(), face,
                                    parent->contentsRect().right() + 1 - label->x()};
    if (label->fitted != key) {
      CondenseToFit(key.room);
      label->fitted = std::move(key);
    }
  }
  label->resize(label->sizeHint());
}

void TLabel::CondenseToFit(int room) {
  detail::LabelWidget* label = AsLabel(Widget());
  // The label measures itself at the designed width for the size it takes anyway; only a
  // text that does not fit is measured again, at narrower widths.
  SetFontStretch(detail::kDesignedStretch);
  const int designedWidth = label->sizeHint().width();
  if (designedWidth <= room) return;
  const QString text = label->text();
  QFont face = label->font();
  // Measured as the label measures itself, so the width it takes is the width that fitted.
  const auto widthAt = [&](int stretch) {
    if (stretch == detail::kDesignedStretch) return designedWidth;
    face.setStretch(stretch);
    return QFontMetrics(face).boundingRect(QRect(), kLabelTextFlags, text).width();
  };
  SetFontStretch(detail::StretchToFit(room, widthAt));
}

TEdit::TEdit(TWinControl* parent) : TEdit(parent, new detail::EditWidget) {}

TEdit::TEdit(TWinControl* parent, QWidget* widget) : TControl(parent, widget, true) {}

std::string TEdit::Text() const {
  if (const auto* plain = dynamic_cast<const detail::EditWidget*>(Widget())) {
    return detail::FromQString(plain->AssignedText());
  }
  return LineEditText(AsLineEdit(Widget()));
}

void TEdit::SetText(std::string_view text) {
  const QString assigned = detail::ToQString(text);
  if (auto* plain = dynamic_cast<detail::EditWidget*>(Widget())) {
    // A counter set to the value it shows costs no text layout and no repaint.
    if (assigned != plain->AssignedText()) plain->Assign(assigned);
    return;
  }
  // A masked box is always assigned, so that its cursor goes to the start.
  QLineEdit* edit = AsLineEdit(Widget());
  if (AsMaskEdit(edit)->Mask().Empty() && assigned == edit->text()) return;
  edit->setText(assigned);
  // As with the platform's edit boxes, assigned text leaves the cursor at the start.
  edit->setCursorPosition(0);
}

bool TEdit::ReadOnly() const { return AsLineEdit(Widget())->isReadOnly(); }

void TEdit::SetReadOnly(bool readOnly) {
  // A box that can be edited shows what it holds.
  if (auto* plain = dynamic_cast<detail::EditWidget*>(Widget())) plain->ShowAssigned();
  AsLineEdit(Widget())->setReadOnly(readOnly);
}

TMaskEdit::TMaskEdit(TWinControl* parent) : TEdit(parent, new detail::MaskLineEdit) {}

void TMaskEdit::SetEditMask(std::string_view mask) {
  editMask_ = std::string(mask);
  detail::MaskLineEdit* edit = AsMaskEdit(Widget());
  edit->SetMask(detail::EditMask(detail::ToQString(detail::MaskPattern(mask)).toStdWString()));
  if (!edit->Mask().Empty()) {
    edit->setText(QString::fromStdWString(edit->Mask().Fit(edit->text().toStdWString())));
  }
}

void TMaskEdit::SetMaxLength(int maxLength) {
  maxLength_ = maxLength;
  // With a mask the mask fixes the length; the limit applies to a box without one.
  if (editMask_.empty() && maxLength > 0) AsLineEdit(Widget())->setMaxLength(maxLength);
}

std::string TMaskEdit::Text() const { return TEdit::Text(); }

void TMaskEdit::SetText(std::string_view text) {
  const detail::EditMask& mask = AsMaskEdit(Widget())->Mask();
  if (mask.Empty()) {
    TEdit::SetText(text);
    return;
  }
  TEdit::SetText(detail::FromQString(
      QString::fromStdWString(mask.Fit(detail::ToQString(text).toStdWString()))));
}

}  // namespace forms
