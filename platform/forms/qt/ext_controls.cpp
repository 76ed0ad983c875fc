/*
 * Implements the framed, picture and shape controls as thin wrappers over Qt widgets. Each
 * constructor hands a new widget to the base class, and the methods reach it again through
 * Widget() and a cast. Some values live only in the widget and are read back from it, while the
 * bevel, stretch and brush colour are also kept in the control, so they must change through their
 * setters.
 */
#include "ext_controls.h"

#include <QFile>
#include <QGroupBox>
#include <utility>

#include "qt_bridge.h"
#include "widgets.h"

namespace forms {
namespace {

constexpr int kBevelWidth = 1;

// These casts check nothing: each is valid only because the matching constructor created exactly
// that widget type.
QGroupBox* AsGroupBox(QWidget* widget) { return static_cast<QGroupBox*>(widget); }
detail::PanelWidget* AsPanel(QWidget* widget) { return static_cast<detail::PanelWidget*>(widget); }
detail::ImageWidget* AsImage(QWidget* widget) { return static_cast<detail::ImageWidget*>(widget); }
detail::ShapeWidget* AsShape(QWidget* widget) { return static_cast<detail::ShapeWidget*>(widget); }

}  // namespace

TGroupBox::TGroupBox(TWinControl* parent) : TWinControl(parent, new QGroupBox, false) {}

std::string TGroupBox::Caption() const {
  return detail::FromQString(AsGroupBox(Widget())->title());
}

void TGroupBox::SetCaption(std::string_view caption) {
  AsGroupBox(Widget())->setTitle(detail::ToQString(caption));
}

TPanel::TPanel(TWinControl* parent) : TWinControl(parent, new detail::PanelWidget, false) {
  Widget()->setAutoFillBackground(true);
  SetBevelOuter(TBevelCut::bvRaised);
}

std::string TPanel::Caption() const { return detail::FromQString(AsPanel(Widget())->caption); }

void TPanel::SetCaption(std::string_view caption) {
  // The caption is a plain field of the widget, so assigning it paints nothing until update() asks
  // for a repaint.
  AsPanel(Widget())->caption = detail::ToQString(caption);
  Widget()->update();
}

void TPanel::SetBevelOuter(TBevelCut bevel) {
  bevelOuter_ = bevel;
  detail::PanelWidget* panel = AsPanel(Widget());
  switch (bevel) {
    case TBevelCut::bvNone:
      panel->setFrameStyle(QFrame::NoFrame);
      break;
    case TBevelCut::bvRaised:
      panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
      break;
    case TBevelCut::bvLowered:
      panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      break;
  }
  panel->setLineWidth(kBevelWidth);
}

TImage::TImage(TWinControl* parent) : TControl(parent, new detail::ImageWidget, false) {}

void TImage::SetStretch(bool stretch) {
  stretch_ = stretch;
  AsImage(Widget())->stretch = stretch;
  Widget()->update();
}

bool TImage::LoadFromResource(std::string_view resourcePath) {
  return AsImage(Widget())->Load(detail::ToQString(resourcePath));
}

bool TImage::LoadFromData(std::string_view bytes) {
  // Decoded into a local image first, so bytes that cannot be read return false and leave the
  // present picture in place.
  QImage picture;
  if (!picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size()))) {
    return false;
  }
  AsImage(Widget())->Set(std::move(picture));
  return true;
}

// A QSize is empty when either side is zero or less.
bool TImage::Empty() const { return AsImage(Widget())->PictureSize().isEmpty(); }

int TImage::PictureWidth() const { return AsImage(Widget())->PictureSize().width(); }

int TImage::PictureHeight() const { return AsImage(Widget())->PictureSize().height(); }

TShape::TShape(TWinControl* parent) : TControl(parent, new detail::ShapeWidget, false) {
  // Goes through the setter so that brushColor_ and the widget's converted colour start out equal.
  SetBrushColor(TColor::clWhite);
}

void TShape::SetBrushColor(TColor color) {
  brushColor_ = color;
  AsShape(Widget())->brushColor = detail::ToQColor(color);
  Widget()->update();
}

}  // namespace forms
