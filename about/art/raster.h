// Plain pixel buffers for the generated pictures and their file encodings (BMP, PNG).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0xFF;
};

// A picture of width × height pixels, row by row from the top.
class Raster {
 public:
  Raster(int width, int height, Rgba fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgba& At(int x, int y) { return pixels_[Index(x, y)]; }
  const Rgba& At(int x, int y) const { return pixels_[Index(x, y)]; }

  // Lays colour over the pixel with the given coverage (0 … 1), as "source over".
  void Blend(int x, int y, Rgba colour, double coverage);

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

// A Windows bitmap file with 24 bits per pixel (alpha dropped), rows bottom up, each padded
// to four bytes, resolution 120 pixels per inch.
std::string EncodeBmp24(const Raster& raster);

// A PNG file with 8-bit RGBA, its image data in stored (uncompressed) deflate blocks.
std::string EncodePng(const Raster& raster);

}  // namespace art
