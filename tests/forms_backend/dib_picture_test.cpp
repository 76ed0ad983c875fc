// A picture from the program's resources paints its bytes where they are; one from any other
// bytes keeps a copy of its own, so that the bytes may go.
#include "dib_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using forms::detail::DibPicture;

constexpr int kWidth = 2;
constexpr int kHeight = 1;
constexpr int kBitsPerPixel = 24;
constexpr std::size_t kRowBytes = 8;  // two 3-byte pixels, padded to 4 bytes
constexpr std::uint8_t kPixels[kRowBytes] = {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00};

// A Windows bitmap file of one row: a red and a blue pixel.
std::string BitmapFile() {
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + kRowBytes;
  info.biSize = sizeof info;
  info.biWidth = kWidth;
  info.biHeight = kHeight;
  info.biPlanes = 1;
  info.biBitCount = kBitsPerPixel;
  info.biCompression = BI_RGB;
  std::string bytes(file.bfSize, '\0');
  std::memcpy(bytes.data(), &file, sizeof file);
  std::memcpy(bytes.data() + sizeof file, &info, sizeof info);
  std::memcpy(bytes.data() + file.bfOffBits, kPixels, kRowBytes);
  return bytes;
}

bool Within(const std::uint8_t* pointer, const std::string& bytes) {
  const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return pointer >= begin && pointer < begin + bytes.size();
}

TEST(DibPictureTest, OverLastingBytesPaintsThemWhereTheyAre) {
  const std::string bytes = BitmapFile();
  const auto picture = DibPicture::OverLastingBytes(bytes);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), kWidth);
  EXPECT_EQ(picture->Height(), kHeight);
  EXPECT_TRUE(Within(picture->Bits().data(), bytes)) << "the pixels were copied";
}

TEST(DibPictureTest, FromFileKeepsACopyThatOutlivesTheBytes) {
  auto bytes = std::make_unique<std::string>(BitmapFile());
  const auto picture = DibPicture::FromFile(*bytes);
  ASSERT_TRUE(picture);
  EXPECT_FALSE(Within(picture->Bits().data(), *bytes));
  bytes.reset();
  const std::vector<std::uint8_t> kept(picture->Bits().begin(), picture->Bits().end());
  EXPECT_EQ(kept, std::vector<std::uint8_t>(std::begin(kPixels), std::end(kPixels)));
  EXPECT_EQ(picture->Width(), kWidth);
}

TEST(DibPictureTest, BytesThatAreNoWholeBitmapGiveNoPicture) {
  const std::string bytes = BitmapFile();
  EXPECT_FALSE(DibPicture::OverLastingBytes(bytes.substr(0, bytes.size() - 1)));
  EXPECT_FALSE(DibPicture::FromFile(bytes.substr(0, bytes.size() - 1)));
  EXPECT_FALSE(DibPicture::OverLastingBytes("BM not a bitmap"));
}

}  // namespace
