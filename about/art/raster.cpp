/*
 * Holds the pixel blending and turns finished rasters into complete image files in memory. Blend
 * mixes a colour into one pixel and keeps its alpha up to date, while the two encoders only read
 * the raster. The BMP path writes low-byte-first numbers and padded rows. The PNG path collects
 * the rows in one string, wraps it in a zlib stream and puts that into chunks with checksums, with
 * high-byte-first numbers except for the deflate block lengths.
 */
#include "raster.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace art {
namespace {

constexpr int kBmpFileHeaderSize = 14;
constexpr int kBmpInfoHeaderSize = 40;
constexpr int kBmpBitsPerPixel = 24;
constexpr int kBmpBytesPerPixel = 3;
constexpr int kBmpRowAlignment = 4;
constexpr std::uint32_t kPixelsPerMeterAt120Dpi = 4724;  // 120 / 0.0254

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint8_t kPngBitDepth = 8;
constexpr std::uint8_t kPngColourTypeRgba = 6;
constexpr std::uint8_t kPngFilterNone = 0;
constexpr std::uint8_t kZlibMethodByte = 0x78;  // deflate, 32 KiB window
constexpr std::uint8_t kZlibFlagByte = 0x01;    // makes the header a multiple of 31
// The length field of a stored block has 16 bits, so longer data has to be split.
constexpr std::size_t kStoredBlockLimit = 0xFFFF;
constexpr std::uint32_t kAdlerModulus = 65521;
// The bit-reversed form of the polynomial, which goes with the right shifts in Crc32.
constexpr std::uint32_t kCrcPolynomial = 0xEDB88320;

void PutLe16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void PutLe32(std::string& out, std::uint32_t value) {
  PutLe16(out, value & 0xFFFF);
  PutLe16(out, value >> 16);
}

void PutBe32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<char>((value >> shift) & 0xFF));
  }
}

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const char c : bytes) {
    crc ^= static_cast<std::uint8_t>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) != 0 ? kCrcPolynomial : 0);
  }
  return crc ^ 0xFFFFFFFF;
}

// Reducing after every byte keeps both sums below 65521, so each fits its 16-bit half of the
// result.
std::uint32_t Adler32(const std::string& bytes) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char c : bytes) {
    a = (a + static_cast<std::uint8_t>(c)) % kAdlerModulus;
    b = (b + a) % kAdlerModulus;
  }
  return (b << 16) | a;
}

// The type must be four characters. The length counts the data alone, whereas the checksum covers
// type and data together.
void PutPngChunk(std::string& out, const char* type, const std::string& data) {
  PutBe32(out, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type) + data;
  out += typed;
  PutBe32(out, Crc32(typed));
}

std::string ZlibStored(const std::string& raw) {
  std::string out{static_cast<char>(kZlibMethodByte), static_cast<char>(kZlibFlagByte)};
  std::size_t offset = 0;
  // Testing at the end makes empty input still produce one final block, which the stream needs. A
  // 256 by 256 icon has 256 * 1025 = 262400 raw bytes: four full blocks and a last one of 260.
  do {
    const std::size_t length = std::min(kStoredBlockLimit, raw.size() - offset);
    const bool last = offset + length == raw.size();
    out.push_back(static_cast<char>(last ? 1 : 0));  // BFINAL, BTYPE 00 (stored)
    PutLe16(out, static_cast<std::uint32_t>(length));
    // The format repeats the length with all bits inverted as a check.
    PutLe16(out, static_cast<std::uint32_t>(~length & 0xFFFF));
    out.append(raw, offset, length);
    offset += length;
  } while (offset < raw.size());
  PutBe32(out, Adler32(raw));
  return out;
}

std::uint8_t Mix(std::uint8_t under, std::uint8_t over, double weight) {
  // The difference is taken as int, so it may be negative: 200 under 100 at weight 0.25 gives 175.
  // A weight from 0 to 1 keeps the result within a byte.
  return static_cast<std::uint8_t>(std::lround(under + (over - under) * weight));
}

}  // namespace

Raster::Raster(int width, int height, Rgba fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void Raster::Blend(int x, int y, Rgba colour, double coverage) {
  // Pixels outside are skipped, so callers may draw across the edges; At itself does no such
  // check.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const double source = std::clamp(coverage, 0.0, 1.0) * colour.a / 255.0;
  // Returning here also keeps the division below from meeting a zero result when both alphas are
  // zero.
  if (source <= 0.0) return;
  Rgba& pixel = At(x, y);
  const double under = pixel.a / 255.0;
  const double result = source + under * (1.0 - source);
  // Colour weight of the source within the combined alpha.
  const double weight = source / result;
  pixel.r = Mix(pixel.r, colour.r, weight);
  pixel.g = Mix(pixel.g, colour.g, weight);
  pixel.b = Mix(pixel.b, colour.b, weight);
  pixel.a = static_cast<std::uint8_t>(std::lround(result * 255.0));
}

std::string EncodeBmp24(const Raster& raster) {
  // Rounds up to a multiple of four: 422 pixels take 1266 bytes and are stored in 1268, so each
  // row ends with 2 zero bytes.
  const int rowBytes = (raster.Width() * kBmpBytesPerPixel + kBmpRowAlignment - 1) /
                       kBmpRowAlignment * kBmpRowAlignment;
  const auto imageSize = static_cast<std::uint32_t>(rowBytes * raster.Height());
  constexpr std::uint32_t kPixelOffset = kBmpFileHeaderSize + kBmpInfoHeaderSize;

  std::string out = "BM";
  PutLe32(out, kPixelOffset + imageSize);
  PutLe32(out, 0);  // reserved
  PutLe32(out, kPixelOffset);
  PutLe32(out, kBmpInfoHeaderSize);
  PutLe32(out, static_cast<std::uint32_t>(raster.Width()));
  PutLe32(out, static_cast<std::uint32_t>(raster.Height()));  // positive: bottom-up rows
  PutLe16(out, 1);                                            // planes
  PutLe16(out, kBmpBitsPerPixel);
  PutLe32(out, 0);  // BI_RGB, no compression
  PutLe32(out, imageSize);
  PutLe32(out, kPixelsPerMeterAt120Dpi);
  PutLe32(out, kPixelsPerMeterAt120Dpi);
  PutLe32(out, 0);  // colours used
  PutLe32(out, 0);  // important colours

  for (int y = raster.Height() - 1; y >= 0; --y) {
    int written = 0;
    for (int x = 0; x < raster.Width(); ++x) {
      const Rgba& p = raster.At(x, y);
      out.push_back(static_cast<char>(p.b));
      out.push_back(static_cast<char>(p.g));
      out.push_back(static_cast<char>(p.r));
      written += kBmpBytesPerPixel;
    }
    out.append(static_cast<std::size_t>(rowBytes - written), '\0');
  }
  return out;
}

std::string EncodePng(const Raster& raster) {
  std::string header;
  PutBe32(header, static_cast<std::uint32_t>(raster.Width()));
  PutBe32(header, static_cast<std::uint32_t>(raster.Height()));
  header.push_back(static_cast<char>(kPngBitDepth));
  header.push_back(static_cast<char>(kPngColourTypeRgba));
  header.append(3, '\0');  // compression, filter method, no interlace

  std::string rows;
  for (int y = 0; y < raster.Height(); ++y) {
    // Every PNG row starts with its own filter byte, so a row takes 1 + 4 * width bytes.
    rows.push_back(static_cast<char>(kPngFilterNone));
    for (int x = 0; x < raster.Width(); ++x) {
      const Rgba& p = raster.At(x, y);
      rows += {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b),
               static_cast<char>(p.a)};
    }
  }

  std::string out(kPngSignature.begin(), kPngSignature.end());
  PutPngChunk(out, "IHDR", header);
  PutPngChunk(out, "IDAT", ZlibStored(rows));
  PutPngChunk(out, "IEND", {});
  return out;
}

}  // namespace art
