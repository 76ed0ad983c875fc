// Pictures over a Qt widget that decodes a resource when it is first painted.
#include <QImage>
#include <utility>

#include "native_controls.h"
#include "qt_bridge.h"
#include "widgets.h"

namespace forms::detail {
namespace {

ImageWidget* AsImage(NativeWidget* widget) { return static_cast<ImageWidget*>(widget); }
const ImageWidget* AsImage(const NativeWidget* widget) {
  return static_cast<const ImageWidget*>(widget);
}

}  // namespace

// The stretch flag is a plain field read while painting, so the change shows only through the
// update asked for here.
void SetPictureStretch(NativeWidget* image, bool stretch) {
  AsImage(image)->stretch = stretch;
  image->update();
}

// Decodes at once, into a local image: bytes that do not decode return false and leave the picture
// shown before untouched.
bool LoadPicture(NativeWidget* image, std::string_view bytes) {
  QImage picture;
  if (!picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size()))) {
    return false;
  }
  AsImage(image)->Set(std::move(picture));
  return true;
}

// Only the size is read here; the pixels are decoded at the first paint, so a true result does not
// promise that they decode.
bool LoadPictureResource(NativeWidget* image, std::string_view resourcePath) {
  return AsImage(image)->Load(ToQString(resourcePath));
}

PictureSize PictureSizeOf(const NativeWidget* image) {
  const QSize size = AsImage(image)->PictureSize();
  return PictureSize{size.width(), size.height()};
}

}  // namespace forms::detail
