// A picture from the bytes of a Windows bitmap file, painted with StretchDIBits.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "win32_api.h"

namespace forms::detail {

class DibPicture {
 public:
  // Nothing when the bytes are no bitmap file whose header and pixels are all there. The
  // picture keeps a copy of them.
  static std::unique_ptr<DibPicture> FromFile(std::string_view bytes);
  // The same over bytes that outlive the picture (a resource of the program): it paints them
  // where they are, so that they are neither copied nor read before the first paint.
  static std::unique_ptr<DibPicture> OverLastingBytes(std::string_view bytes);

  int Width() const;
  int Height() const;

  // Draws the picture into target, stretched to it, or at its own size at its top left.
  void Paint(HDC dc, const RECT& target, bool stretch) const;

  // The pixel rows the picture paints.
  std::span<const std::uint8_t> Bits() const { return bits_; }

 private:
  DibPicture() = default;
  // The header and pixels within bytes; nothing when they are not a whole bitmap file.
  static std::unique_ptr<DibPicture> Parse(std::span<const std::uint8_t> bytes);

  std::vector<std::uint8_t> owned_;       // the file's bytes, for a picture that copied them
  std::span<const std::uint8_t> header_;  // BITMAPINFO with its colour table
  std::span<const std::uint8_t> bits_;
};

}  // namespace forms::detail
