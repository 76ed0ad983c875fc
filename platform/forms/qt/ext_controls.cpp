// Pictures over a Qt widget that decodes them when first painted.
#include "ext_controls.h"

#include <QFile>
#include <utility>

#include "qt_bridge.h"
#include "widgets.h"

namespace forms {
namespace {

// The unchecked cast holds because the constructor gives every TImage an ImageWidget.
detail::ImageWidget* AsImage(QWidget* widget) { return static_cast<detail::ImageWidget*>(widget); }

}  // namespace

TImage::TImage(TWinControl* parent) : TControl(parent, new detail::ImageWidget, false) {}

void TImage::SetStretch(bool stretch) {
  stretch_ = stretch;
  // Setting the widget's field paints nothing by itself, so update() has to follow; it only queues
  // the paint.
  AsImage(Widget())->stretch = stretch;
  Widget()->update();
}

bool TImage::LoadFromResource(std::string_view resourcePath) {
  return AsImage(Widget())->Load(detail::ToQString(resourcePath));
}

bool TImage::LoadFromData(std::string_view bytes) {
  QImage picture;
  // Decoding goes into a local image first, so bytes that Qt cannot read return false and leave
  // the current picture in place.
  if (!picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size()))) {
    return false;
  }
  AsImage(Widget())->Set(std::move(picture));
  return true;
}

// A size counts as empty when either side is zero or less.
bool TImage::Empty() const { return AsImage(Widget())->PictureSize().isEmpty(); }

int TImage::PictureWidth() const { return AsImage(Widget())->PictureSize().width(); }

int TImage::PictureHeight() const { return AsImage(Widget())->PictureSize().height(); }

}  // namespace forms
