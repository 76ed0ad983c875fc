// The generated pictures: the file encoders against Qt's decoders, the blending rule, and the
// resources the About unit ships (picture and icons) as the window and the program use them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QRect>
#include <QSet>
#include <QSize>
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "application.h"
#include "raster.h"

namespace {

constexpr const char* kPictureResource = ":/about/landscape.bmp";
constexpr int kPictureWidth = 422;
constexpr int kPictureHeight = 193;

// Lets Qt detect the format from the bytes themselves. Bytes it cannot decode give a null image,
// which the callers assert against first.
QImage Decode(const std::string& bytes) {
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                          static_cast<int>(bytes.size()));
}

// Each channel follows its own formula, so swapped channels, rows or columns show up as a
// mismatch. The casts wrap modulo 256: x = 40 gives red 280 - 256 = 24. Alpha is x + 2y, so the
// pixel at 0,0 is fully transparent and its neighbours nearly so.
art::Rgba PatternPixel(int x, int y) {
  return {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 3),
          static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(x + 2 * y)};
}

// Filled from PatternPixel() so that the tests can compute the expected pixel again instead of
// keeping a second copy.
art::Raster PatternRaster(int width, int height) {
  art::Raster raster(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) raster.At(x, y) = PatternPixel(x, y);
  }
  return raster;
}

struct SizeCase {
  int width;
  int height;
};

// Widths whose rows need 0 to 3 padding bytes in a bitmap, and a PNG large enough to need
// several stored deflate blocks.
constexpr SizeCase kBmpSizes[] = {{4, 3}, {5, 3}, {6, 2}, {7, 1}, {1, 1}};
// At four bytes per pixel and one filter byte per row, 200x100 makes 801 * 100 = 80100 bytes, more
// than the 65535 a stored deflate block can hold; 64x64 makes 16448 and fits in one.
constexpr SizeCase kPngSizes[] = {{1, 1}, {3, 5}, {64, 64}, {200, 100}};

// The pattern has varying alpha, yet the colours must come back unchanged: the bitmap encoder
// drops alpha and does not blend with it. Pixel 1,0 has alpha 1 and must still show red 7.
TEST(AboutArtEncoding, BitmapDecodesToTheSamePixelsWithoutAlpha) {
  for (const SizeCase& size : kBmpSizes) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    const QImage image = Decode(art::EncodeBmp24(PatternRaster(size.width, size.height)));
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(size.width, size.height));
    EXPECT_FALSE(image.hasAlphaChannel());
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        const art::Rgba expected = PatternPixel(x, y);
        const QRgb shown = image.pixel(x, y);
        ASSERT_EQ(qRed(shown), expected.r) << x << "," << y;
        ASSERT_EQ(qGreen(shown), expected.g) << x << "," << y;
        ASSERT_EQ(qBlue(shown), expected.b) << x << "," << y;
      }
    }
  }
}

TEST(AboutArtEncoding, PngDecodesToTheSamePixelsWithAlpha) {
  for (const SizeCase& size : kPngSizes) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    // Gives every size the same unpremultiplied format, whatever the decoder chose. Converting a
    // null image yields a null image, so the check below still catches a failed decode.
    const QImage image = Decode(art::EncodePng(PatternRaster(size.width, size.height)))
                             .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(size.width, size.height));
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        const art::Rgba expected = PatternPixel(x, y);
        const QRgb shown = image.pixel(x, y);
        ASSERT_EQ(qAlpha(shown), expected.a) << x << "," << y;
        // Colours of fully transparent pixels carry no meaning once decoded.
        if (expected.a == 0) continue;
        ASSERT_EQ(qRed(shown), expected.r) << x << "," << y;
        ASSERT_EQ(qGreen(shown), expected.g) << x << "," << y;
        ASSERT_EQ(qBlue(shown), expected.b) << x << "," << y;
      }
    }
  }
}

struct BlendCase {
  const char* name = "";
  art::Rgba under;
  art::Rgba colour;
  double coverage = 0.0;
  art::Rgba expected;
};

constexpr art::Rgba kClear = {0, 0, 0, 0};
constexpr art::Rgba kBlack = {0, 0, 0, 255};
constexpr art::Rgba kWhite = {255, 255, 255, 255};
constexpr art::Rgba kOrange = {200, 100, 50, 255};

// Halves round up: 255 * 0.5 = 127.5 becomes 128. On a clear pixel the coverage goes into alpha
// alone and the colour stays 200, 100, 50 instead of being darkened towards the black of kClear.
// The colour's own alpha multiplies the coverage, so alpha 128 at full cover acts like about one
// half.
constexpr BlendCase kBlendCases[] = {
    {"full cover on clear", kClear, kOrange, 1.0, kOrange},
    {"full cover on opaque", kBlack, kOrange, 1.0, kOrange},
    {"half cover on black", kBlack, kWhite, 0.5, {128, 128, 128, 255}},
    {"half cover on clear keeps colour", kClear, kOrange, 0.5, {200, 100, 50, 128}},
    {"no cover", kWhite, kOrange, 0.0, kWhite},
    {"cover beyond one is full", kBlack, kOrange, 3.0, kOrange},
    {"negative cover is none", kWhite, kOrange, -1.0, kWhite},
    {"transparent colour", kWhite, {10, 20, 30, 0}, 1.0, kWhite},
    {"half transparent colour", kBlack, {255, 255, 255, 128}, 1.0, {128, 128, 128, 255}},
};

// Blends at 1,0 and then looks at 0,1, the pixel that would change if x and y were swapped.
TEST(AboutArtRaster, BlendLaysColourOverByCoverage) {
  for (const BlendCase& c : kBlendCases) {
    SCOPED_TRACE(c.name);
    art::Raster raster(2, 2, c.under);
    raster.Blend(1, 0, c.colour, c.coverage);
    const art::Rgba result = raster.At(1, 0);
    EXPECT_EQ(result.r, c.expected.r);
    EXPECT_EQ(result.g, c.expected.g);
    EXPECT_EQ(result.b, c.expected.b);
    EXPECT_EQ(result.a, c.expected.a);
    const art::Rgba untouched = raster.At(0, 1);
    EXPECT_EQ(untouched.r, c.under.r);
    EXPECT_EQ(untouched.a, c.under.a);
  }
}

TEST(AboutArtRaster, BlendOutsideThePictureChangesNothing) {
  // Both negative sides, and the first column and row past the 3x2 picture. Without a check on x,
  // 3,0 would land on pixel 0,1 in row-major storage.
  constexpr struct {
    int x;
    int y;
  } kOutside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {100, 100}};
  art::Raster raster(3, 2, kBlack);
  for (const auto& point : kOutside) raster.Blend(point.x, point.y, kWhite, 1.0);
  // Comparing the encoded files covers all pixels at once. Alpha is not in them, but black and
  // white here are both opaque, so a stray blend would show in the colours.
  EXPECT_EQ(art::EncodeBmp24(raster), art::EncodeBmp24(art::Raster(3, 2, kBlack)));
}

// Returns an empty array when the resource cannot be opened, which the caller's size check turns
// into a failure.
QByteArray ReadResource(const char* path) {
  QFile file(QString::fromLatin1(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Reads size bytes, at most 4, starting at offset, which must lie inside the array. Going from the
// last byte down puts the first one lowest: 36 00 00 00 in hex gives 54.
std::uint32_t LittleEndian(const QByteArray& bytes, int offset, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    // The cast stops a signed char of 0x80 or more from spreading its sign into the higher bytes.
    value = (value << 8) | static_cast<std::uint8_t>(bytes.at(offset + i));
  }
  return value;
}

// Fields of the bitmap file and info headers, by their offset in the file.
struct HeaderField {
  const char* name;
  int offset;
  int size;
  std::uint32_t expected;
};

// Bitmap rows are padded to a multiple of 4 bytes: 422 * 24 = 10128 bits, (10128 + 31) / 32 = 317
// words, 1268 bytes, of which 1266 are pixels.
constexpr std::uint32_t kRowBytes = (kPictureWidth * 24 + 31) / 32 * 4;
// The file header and the info header; a 24-bit bitmap needs no palette, so the pixels follow
// directly at 54.
constexpr std::uint32_t kPixelOffset = 14 + 40;
// Expected values are as LittleEndian() returns them, so the 'B' that comes first in the file is
// the low byte. The image takes 1268 * 193 = 244724 bytes and the file 244778.
constexpr HeaderField kPictureHeader[] = {
    {"signature", 0, 2, 'B' | ('M' << 8)},
    {"file size", 2, 4, kPixelOffset + kRowBytes* kPictureHeight},
    {"pixel offset", 10, 4, kPixelOffset},
    {"info header size", 14, 4, 40},
    {"width", 18, 4, kPictureWidth},
    {"height", 22, 4, kPictureHeight},
    {"planes", 26, 2, 1},
    {"bits per pixel", 28, 2, 24},
    {"compression", 30, 4, 0},
    {"image size", 34, 4, kRowBytes* kPictureHeight},
};

TEST(AboutPictureResource, IsA24BitBitmapOfTheDesignedSize) {
  const QByteArray bytes = ReadResource(kPictureResource);
  // Must stop the test when it fails: the header fields are read without a further length check,
  // and the last one ends at byte 38.
  ASSERT_GE(bytes.size(), static_cast<qsizetype>(kPixelOffset)) << "resource missing";
  for (const HeaderField& field : kPictureHeader) {
    SCOPED_TRACE(field.name);
    EXPECT_EQ(LittleEndian(bytes, field.offset, field.size), field.expected);
  }
  EXPECT_EQ(static_cast<std::uint32_t>(bytes.size()), kPixelOffset + kRowBytes * kPictureHeight);

  QImage image;
  ASSERT_TRUE(image.load(QString::fromLatin1(kPictureResource)));
  EXPECT_EQ(image.size(), QSize(kPictureWidth, kPictureHeight));
  EXPECT_FALSE(image.hasAlphaChannel());
}

// Counts distinct colours over all 422 * 193 = 81446 pixels.
TEST(AboutPictureResource, IsAPictureNotAFlatArea) {
  QImage image;
  ASSERT_TRUE(image.load(QString::fromLatin1(kPictureResource)));
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  }
  // A landscape of gradients and texture has thousands of colours; a placeholder has few.
  EXPECT_GT(colours.size(), 2000);
}

enum class Channel { Red, Green, Blue };

// Regions of the landscape and the channel that should lead in their mean colour.
struct RegionCase {
  const char* name = "";
  QRect region;
  Channel leading = Channel::Red;
};

// Built from the picture's size so that the regions stay at its edges; the bank covers rows 181 to
// 192 and columns 0 to 11.
const RegionCase kRegions[] = {
    {"sky along the top", QRect(0, 0, kPictureWidth, 4), Channel::Blue},
    {"bank in the lower left", QRect(0, kPictureHeight - 12, 12, 12), Channel::Green},
};

TEST(AboutPictureResource, ShowsSkyAboveAndGroundBelow) {
  QImage image;
  ASSERT_TRUE(image.load(QString::fromLatin1(kPictureResource)));
  for (const RegionCase& c : kRegions) {
    SCOPED_TRACE(c.name);
    // Sums stand in for the means: all three channels cover the same pixels, so dividing would not
    // change which one leads.
    double red = 0;
    double green = 0;
    double blue = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <= in both loops.
    for (int y = c.region.top(); y <= c.region.bottom(); ++y) {
      for (int x = c.region.left(); x <= c.region.right(); ++x) {
        red += qRed(image.pixel(x, y));
        green += qGreen(image.pixel(x, y));
        blue += qBlue(image.pixel(x, y));
      }
    }
    switch (c.leading) {
      case Channel::Red:
        // The lead must be strict, so a grey region with equal sums fails.
        EXPECT_GT(red, std::max(green, blue));
        break;
      case Channel::Green:
        EXPECT_GT(green, std::max(red, blue));
        break;
      case Channel::Blue:
        EXPECT_GT(blue, std::max(red, green));
        break;
    }
  }
}

struct IconCase {
  const char* resource;
  int size;
};

constexpr const char* kIconResource = "MAINICON";
// These are the single files, which the first icon test opens directly. The second passes only the
// bare name and the sizes to SetIcon(), so the names and kIconSizes must stay in step with this
// table.
constexpr IconCase kIcons[] = {{":/MAINICON/32.png", 32}, {":/MAINICON/64.png", 64}};
constexpr std::array kIconSizes = {32, 64};

TEST(AboutIconResource, IsASquareWithTransparentCornersAndAnOpaqueMiddle) {
  for (const IconCase& icon : kIcons) {
    SCOPED_TRACE(icon.resource);
    QImage image;
    ASSERT_TRUE(image.load(QString::fromLatin1(icon.resource)));
    image = image.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(icon.size, icon.size));
    const int last = icon.size - 1;
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)}) {
      EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << corner.x() << "," << corner.y();
    }
    // For an even size this is the pixel just right of and below the centre, 16,16 in the small
    // icon.
    EXPECT_EQ(qAlpha(image.pixel(icon.size / 2, icon.size / 2)), 255);
  }
}

TEST(AboutIconResource, BecomesTheApplicationIconInBothSizes) {
  // Clears the icon first, so that the sizes found below can only come from this SetIcon() call
  // and not from earlier code in the same process.
  QApplication::setWindowIcon(QIcon());
  ASSERT_TRUE(forms::Application()->SetIcon(kIconResource, kIconSizes));
  const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
  for (const IconCase& icon : kIcons) {
    EXPECT_TRUE(sizes.contains(QSize(icon.size, icon.size))) << icon.size;
  }
}

}  // namespace
