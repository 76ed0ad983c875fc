/*
 * Packs a set of rasters into the bytes of one icon file. Each image is first encoded on its own,
 * as a bitmap with a mask or as a PNG, because the directory at the front has to state the length
 * and position of data that follows it. The directory and then the images are appended to one
 * string, with every number written low byte first.
 */
#include "ico.h"

#include <cstdint>

namespace art {
namespace {

constexpr std::uint16_t kIconType = 1;
constexpr int kDirectoryHeaderSize = 6;
constexpr int kDirectoryEntrySize = 16;
constexpr int kInfoHeaderSize = 40;
constexpr int kBitsPerPixel = 32;
constexpr int kPngSide = 256;
// A side of 256 is written as 0 in the one-byte fields of the directory.
constexpr int kByteFieldLimit = 256;
constexpr int kMaskRowAlignmentBits = 32;
constexpr std::uint8_t kOpaqueThreshold = 0;

void PutLe16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void PutLe32(std::string& out, std::uint32_t value) {
  PutLe16(out, value & 0xFFFF);
  PutLe16(out, value >> 16);
}

// The image as an icon bitmap: the header counts the colour rows and the mask rows, both
// stored bottom up; the mask marks the fully transparent pixels for screens without alpha.
std::string EncodeIconBitmap(const Raster& raster) {
  const int width = raster.Width();
  const int height = raster.Height();
  // Mask rows hold one bit per pixel and are padded to whole 32-bit units: a width of 20 gives 51
  // / 32 * 4 = 4 bytes, a width of 48 gives 79 / 32 * 4 = 8.
  const int maskRowBytes = (width + kMaskRowAlignmentBits - 1) / kMaskRowAlignmentBits * 4;
  const auto colourBytes = static_cast<std::uint32_t>(width * height * 4);
  const auto maskBytes = static_cast<std::uint32_t>(maskRowBytes * height);

  std::string out;
  PutLe32(out, kInfoHeaderSize);
  PutLe32(out, static_cast<std::uint32_t>(width));
  PutLe32(out, static_cast<std::uint32_t>(2 * height));
  PutLe16(out, 1);  // planes
  PutLe16(out, kBitsPerPixel);
  PutLe32(out, 0);  // BI_RGB
  PutLe32(out, colourBytes + maskBytes);
  PutLe32(out, 0);
  PutLe32(out, 0);
  PutLe32(out, 0);
  PutLe32(out, 0);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const Rgba& p = raster.At(x, y);
      out += {static_cast<char>(p.b), static_cast<char>(p.g), static_cast<char>(p.r),
              static_cast<char>(p.a)};
    }
  }
  for (int y = height - 1; y >= 0; --y) {
    std::string row(static_cast<std::size_t>(maskRowBytes), '\0');
    for (int x = 0; x < width; ++x) {
      if (raster.At(x, y).a <= kOpaqueThreshold) {
        char& maskByte = row[static_cast<std::size_t>(x / 8)];
        // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x80 >> 2 = 0x20 in byte
        // 1.
        maskByte = static_cast<char>(static_cast<unsigned char>(maskByte) | (0x80U >> (x % 8)));
      }
    }
    out += row;
  }
  return out;
}

}  // namespace

std::string EncodeIco(const std::vector<Raster>& images) {
  std::vector<std::string> encoded;
  encoded.reserve(images.size());
  for (const Raster& image : images) {
    encoded.push_back(image.Width() >= kPngSide ? EncodePng(image) : EncodeIconBitmap(image));
  }

  std::string out;
  PutLe16(out, 0);  // reserved
  PutLe16(out, kIconType);
  PutLe16(out, static_cast<std::uint32_t>(images.size()));
  // Offsets count from the start of the file, so the first image lies just behind the directory:
  // with 8 images at 6 + 16 * 8 = 134.
  auto offset = static_cast<std::uint32_t>(kDirectoryHeaderSize +
                                           kDirectoryEntrySize * static_cast<int>(images.size()));
  for (std::size_t i = 0; i < images.size(); ++i) {
    // Sides must not exceed 256, since the remainder would record 300 as 44.
    out.push_back(static_cast<char>(images[i].Width() % kByteFieldLimit));
    out.push_back(static_cast<char>(images[i].Height() % kByteFieldLimit));
    out.push_back('\0');  // no palette
    out.push_back('\0');  // reserved
    PutLe16(out, 1);      // planes
    PutLe16(out, kBitsPerPixel);
    PutLe32(out, static_cast<std::uint32_t>(encoded[i].size()));
    PutLe32(out, offset);
    offset += static_cast<std::uint32_t>(encoded[i].size());
  }
  // The images must follow in directory order without gaps, because the offsets were summed that
  // way.
  for (const std::string& image : encoded) out += image;
  return out;
}

}  // namespace art
