// The native controls under the shared members of the controls, over Qt widgets.
#include "native_controls.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QObject>
#include <QRect>
#include <utility>

#include "input_blocker.h"
#include "qt_bridge.h"
#include "text_fit.h"
#include "widgets.h"

namespace forms::detail {
namespace {

constexpr int kBevelWidth = 1;
constexpr Qt::Alignment kLabelAlignment = Qt::AlignLeft | Qt::AlignTop;
constexpr int kLabelTextFlags = static_cast<int>(kLabelAlignment) | Qt::TextExpandTabs;

LabelWidget* AsLabel(NativeWidget* widget) { return static_cast<LabelWidget*>(widget); }
const LabelWidget* AsLabel(const NativeWidget* widget) {
  return static_cast<const LabelWidget*>(widget);
}

LabelWidget* NewLabel(QWidget* parent) {
  auto* label = new LabelWidget(parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(kLabelAlignment);
  return label;
}

// The face the label was fitted for: its own at the designed width.
QFont FittedFace(const QLabel* label) {
  QFont face = label->font();
  face.setStretch(QFont::AnyStretch);
  return face;
}

NativeWidget* NewControl(ControlKind kind, QWidget* parent) {
  switch (kind) {
    case ControlKind::Button:
      return new ButtonWidget(parent);
    case ControlKind::Label:
      return NewLabel(parent);
    case ControlKind::Edit:
      return new EditWidget(parent);
    case ControlKind::MaskEdit:
      return new MaskLineEdit(parent);
    case ControlKind::ComboBox:
      return new ComboBoxWidget(parent);
    case ControlKind::GroupBox:
      return new QGroupBox(parent);
    case ControlKind::Panel:
      return new PanelWidget(parent);
    case ControlKind::Shape:
      return new ShapeWidget(parent);
    case ControlKind::Image:
      return new ImageWidget(parent);
  }
  return nullptr;
}

}  // namespace

// The Qt widget is made in its parent (made parentless, it would be set up as a window and
// then moved), and TControl's constructor shows it there. It is as empty as the control's
// bounds until they are given: a widget shown before it was ever sized sizes itself to its
// contents, measuring them in a face loaded only for that.
NativeWidget* CreateControl(ControlKind kind, NativeWidget* parent) {
  NativeWidget* widget = NewControl(kind, parent);
  if (widget != nullptr) widget->resize(0, 0);
  return widget;
}

std::string NativeText(const NativeWidget* widget) {
  if (widget->isWindow()) return FromQString(widget->windowTitle());
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return FromQString(label->text());
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    return FromQString(button->text());
  }
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) return FromQString(box->title());
  if (const auto* panel = dynamic_cast<const PanelWidget*>(widget)) {
    return FromQString(panel->caption);
  }
  return {};
}

bool AssignNativeText(NativeWidget* widget, std::string_view utf8Text) {
  const QString text = ToQString(utf8Text);
  if (widget->isWindow()) {
    if (text == widget->windowTitle()) return false;
    widget->setWindowTitle(text);
    return true;
  }
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (text == label->text()) return false;
    label->setText(text);
    return true;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    if (text == button->text()) return false;
    button->setText(text);
    return true;
  }
  if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    if (text == box->title()) return false;
    box->setTitle(text);
    return true;
  }
  if (auto* panel = dynamic_cast<PanelWidget*>(widget)) {
    if (text == panel->caption) return false;
    panel->caption = text;
    panel->update();  // the panel draws its caption itself
    return true;
  }
  return false;
}

void SetClickHandler(NativeWidget* button, std::function<void()> onClick) {
  QObject::connect(static_cast<QAbstractButton*>(button), &QAbstractButton::clicked, button,
                   [onClick = std::move(onClick)] { onClick(); });
}

void PressButton(NativeWidget* button) { static_cast<QAbstractButton*>(button)->click(); }

void SetFillsBackground(NativeWidget* widget, bool fills) { widget->setAutoFillBackground(fills); }

void SetBevel(NativeWidget* panel, TBevelCut bevel) {
  auto* frame = static_cast<PanelWidget*>(panel);
  switch (bevel) {
    case TBevelCut::bvNone:
      frame->setFrameStyle(QFrame::NoFrame);
      break;
    case TBevelCut::bvRaised:
      frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
      break;
    case TBevelCut::bvLowered:
      frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      break;
  }
  frame->setLineWidth(kBevelWidth);
}

void SetFillColour(NativeWidget* shape, TColor colour) {
  static_cast<ShapeWidget*>(shape)->brushColor = ToQColor(colour);
  shape->update();
}

std::optional<int> RoomInParent(const NativeWidget* label) {
  const QWidget* parent = label->parentWidget();
  if (parent == nullptr) return std::nullopt;
  return parent->contentsRect().right() + 1 - label->x();
}

int TextWidthAt(const NativeWidget* label, const TFont&, int stretch) {
  // Measured as the label measures itself, so the width it takes is the width that fitted.
  if (stretch == kDesignedStretch) return label->sizeHint().width();
  QFont face = label->font();
  face.setStretch(stretch);
  return QFontMetrics(face).boundingRect(QRect(), kLabelTextFlags, AsLabel(label)->text()).width();
}

bool FitChanged(NativeWidget* label, int room) {
  LabelWidget* shown = AsLabel(label);
  LabelWidget::FitKey key{shown->text(), FittedFace(shown), room};
  if (shown->fitted == key) return false;
  shown->fitted = std::move(key);
  return true;
}

void ForgetFit(NativeWidget* label) { AsLabel(label)->fitted.reset(); }

void SizeToText(NativeWidget* label) { label->resize(label->sizeHint()); }

}  // namespace forms::detail
