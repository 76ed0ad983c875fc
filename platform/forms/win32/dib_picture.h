// A picture from the bytes of a Windows bitmap file, painted with StretchDIBits.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "win32_api.h"

namespace forms::detail {

class DibPicture {
 public:
  // Nothing when the bytes are no bitmap file whose header and pixels are all there.
  static std::unique_ptr<DibPicture> FromFile(std::string_view bytes);

  int Width() const;
  int Height() const;

  // Draws the picture into target, stretched to it, or at its own size at its top left.
  void Paint(HDC dc, const RECT& target, bool stretch) const;

 private:
  DibPicture() = default;
  std::vector<std::uint8_t> header_;  // BITMAPINFO with its colour table
  std::vector<std::uint8_t> bits_;
};

}  // namespace forms::detail
