// Pictures over a window of the layer that paints a device-independent bitmap.
#include "ext_controls.h"

#include "dib_picture.h"
#include "frames.h"
#include "wide_text.h"

namespace forms {
namespace {

constexpr std::string_view kResourcePrefix = ":/";

// Resource names are the resource paths of the Qt build without their ":/".
std::string_view ResourceBytes(std::string_view path) {
  if (path.starts_with(kResourcePrefix)) path.remove_prefix(kResourcePrefix.size());
  const std::wstring name = detail::Widen(path);
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (resource == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, resource);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return {};
  // The view points into the module's own resource data, so nothing is copied or freed, and it
  // stays valid as long as the module is loaded. A missing resource gives an empty view instead.
  return std::string_view(static_cast<const char*>(bytes), SizeofResource(module, resource));
}

}  // namespace

TImage::TImage(TWinControl* parent)
    : TControl(parent, detail::NewFrame(parent != nullptr ? parent->Widget() : nullptr), false) {
  detail::NativeWidget* image = Widget();
  image->onPaint = [this, image](HDC dc, const RECT& client) {
    if (image->picture) image->picture->Paint(dc, client, stretch_);
  };
}

void TImage::SetStretch(bool stretch) {
  stretch_ = stretch;
  InvalidateRect(Widget()->Handle(), nullptr, TRUE);
}

bool TImage::LoadFromResource(std::string_view resource_path) {
  const std::string_view bytes = ResourceBytes(resource_path);
  // An unknown resource name yields no bytes and so returns false, leaving the present picture in
  // place.
  return !bytes.empty() && LoadFromData(bytes);
}

bool TImage::LoadFromData(std::string_view bytes) {
  // This backend reads Windows bitmap files.
  std::unique_ptr<detail::DibPicture> picture = detail::DibPicture::FromFile(bytes);
  // Bytes that cannot be read leave the earlier picture and its size untouched, because the member
  // is replaced only after this check.
  if (!picture) return false;
  Widget()->picture = std::move(picture);
  InvalidateRect(Widget()->Handle(), nullptr, TRUE);
  return true;
}

bool TImage::Empty() const { return !Widget()->picture; }

// The size is that of the bitmap, not of its stretched drawing, and 0 while no picture is loaded.
int TImage::PictureWidth() const { return Widget()->picture ? Widget()->picture->Width() : 0; }

int TImage::PictureHeight() const { return Widget()->picture ? Widget()->picture->Height() : 0; }

}  // namespace forms
