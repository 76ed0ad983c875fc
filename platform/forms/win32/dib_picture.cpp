#include "dib_picture.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace forms::detail {
namespace {

constexpr std::size_t kFileHeaderSize = sizeof(BITMAPFILEHEADER);
constexpr WORD kBitmapSignature = 0x4D42;  // "BM"
constexpr int kRowAlignmentBits = 32;
constexpr LONG kLargestSide = 1 << 15;

const BITMAPINFOHEADER& Info(std::span<const std::uint8_t> header) {
  return *reinterpret_cast<const BITMAPINFOHEADER*>(header.data());
}

std::span<const std::uint8_t> AsBytes(std::string_view bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace

std::unique_ptr<DibPicture> DibPicture::Parse(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kFileHeaderSize + sizeof(BITMAPINFOHEADER)) return nullptr;
  BITMAPFILEHEADER file{};
  std::memcpy(&file, bytes.data(), kFileHeaderSize);
  BITMAPINFOHEADER info{};
  std::memcpy(&info, bytes.data() + kFileHeaderSize, sizeof info);
  if (file.bfType != kBitmapSignature || info.biSize < sizeof(BITMAPINFOHEADER)) return nullptr;
  if (info.biWidth <= 0 || info.biHeight == 0 || info.biWidth > kLargestSide ||
      std::labs(info.biHeight) > kLargestSide || info.biPlanes != 1) {
    return nullptr;
  }
  if (info.biCompression != BI_RGB && info.biCompression != BI_BITFIELDS) return nullptr;
  const std::size_t offset = file.bfOffBits;
  const std::size_t rowBytes =
      (static_cast<std::size_t>(info.biWidth) * info.biBitCount + kRowAlignmentBits - 1) /
      kRowAlignmentBits * 4;
  const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(std::labs(info.biHeight));
  if (offset < kFileHeaderSize + info.biSize || offset > bytes.size() ||
      bytes.size() - offset < pixelBytes) {
    return nullptr;
  }
  std::unique_ptr<DibPicture> picture(new DibPicture);
  picture->header_ = bytes.subspan(kFileHeaderSize, offset - kFileHeaderSize);
  picture->bits_ = bytes.subspan(offset, pixelBytes);
  return picture;
}

std::unique_ptr<DibPicture> DibPicture::FromFile(std::string_view bytes) {
  std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
  std::unique_ptr<DibPicture> picture = Parse(copy);
  // A vector's elements stay where they are when the vector moves.
  if (picture) picture->owned_ = std::move(copy);
  return picture;
}

std::unique_ptr<DibPicture> DibPicture::OverLastingBytes(std::string_view bytes) {
  return Parse(AsBytes(bytes));
}

int DibPicture::Width() const { return Info(header_).biWidth; }

// A negative height marks rows stored from the top down; header_ keeps the sign for StretchDIBits.
int DibPicture::Height() const { return std::abs(Info(header_).biHeight); }

void DibPicture::Paint(HDC dc, const RECT& target, bool stretch) const {
  const int width = stretch ? target.right - target.left : Width();
  const int height = stretch ? target.bottom - target.top : Height();
  // Halftone keeps a reduced photograph smooth instead of dropping rows and columns.
  const int previousMode = SetStretchBltMode(dc, HALFTONE);
  // Windows requires the brush origin to be set again after choosing HALFTONE, or brushes can be
  // misaligned.
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchDIBits(dc, target.left, target.top, width, height, 0, 0, Width(), Height(), bits_.data(),
                reinterpret_cast<const BITMAPINFO*>(header_.data()), DIB_RGB_COLORS, SRCCOPY);
  SetStretchBltMode(dc, previousMode);
}

}  // namespace forms::detail
