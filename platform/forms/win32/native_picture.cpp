// Pictures over a window of the layer that paints a device-independent bitmap.
#include <utility>

#include "dib_picture.h"
#include "layer_windows.h"
#include "native_controls.h"
#include "native_window.h"
#include "wide_text.h"

namespace forms::detail {
namespace {

constexpr std::string_view kResourcePrefix = ":/";

// Resource names are the resource paths of the Qt build without their ":/".
std::string_view ResourceBytes(std::string_view path) {
  if (path.starts_with(kResourcePrefix)) path.remove_prefix(kResourcePrefix.size());
  const std::wstring name = Widen(path);
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (resource == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, resource);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return {};
  return std::string_view(static_cast<const char*>(bytes), SizeofResource(module, resource));
}

bool TakePicture(NativeWidget* image, std::unique_ptr<DibPicture> picture) {
  if (!picture) return false;
  image->picture = std::move(picture);
  Invalidate(image, true);
  return true;
}

}  // namespace

void SetPictureStretch(NativeWidget* image, bool stretch) {
  image->stretchPicture = stretch;
  Invalidate(image, true);
}

// This backend reads Windows bitmap files.
bool LoadPicture(NativeWidget* image, std::string_view bytes) {
  return TakePicture(image, DibPicture::FromFile(bytes));
}

// A resource stays mapped with the program: the picture paints it from there.
bool LoadPictureResource(NativeWidget* image, std::string_view resourcePath) {
  const std::string_view bytes = ResourceBytes(resourcePath);
  return !bytes.empty() && TakePicture(image, DibPicture::OverLastingBytes(bytes));
}

PictureSize PictureSizeOf(const NativeWidget* image) {
  if (!image->picture) return {};
  return PictureSize{image->picture->Width(), image->picture->Height()};
}

}  // namespace forms::detail
