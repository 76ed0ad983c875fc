// What the screen shows: the signal bar's new colour at once after Repaint (as before a
// blocking Sleep) and only after the loop without it; a stretched picture filling its control.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace forms {

void PrintTo(TColor colour, std::ostream* out) {
  *out << "0x" << std::hex << static_cast<std::uint32_t>(colour) << std::dec;
}

}  // namespace forms

namespace {

using formstest::MakeForm;
using std::chrono::milliseconds;

constexpr milliseconds kSettle{100};

// The middle of a control, in its own pixels.
struct Middle {
  int x;
  int y;
};

Middle MiddleOf(const forms::TControl* control) {
  const formsdriver::ShownRect bounds = formsdriver::ShownBounds(control);
  return Middle{(bounds.right - bounds.left) / 2, (bounds.bottom - bounds.top) / 2};
}

// The signal bar of the scale window on a shown form.
class ShapeRepaintTest : public testing::TestWithParam<forms::TColor> {
 protected:
  ShapeRepaintTest() : form_(MakeForm()), shape_(new forms::TShape(form_.get())) {
    shape_->SetBounds(56, 56, 225, 25);
    shape_->SetBrushColor(forms::TColor::clYellow);
    form_->Show();
    formsdriver::PumpFor(kSettle);
  }

  std::optional<forms::TColor> Shown() const {
    const Middle middle = MiddleOf(shape_);
    return formsdriver::ShownPixel(shape_, middle.x, middle.y);
  }

  std::unique_ptr<formstest::TestForm> form_;
  forms::TShape* shape_;
};

TEST_P(ShapeRepaintTest, RepaintShowsTheNewColourAtOnce) {
  ASSERT_EQ(Shown(), forms::TColor::clYellow);
  shape_->SetBrushColor(GetParam());
  // No message is handled between here and the check, as during a blocking Sleep.
  shape_->Repaint();
  EXPECT_EQ(Shown(), GetParam());
  EXPECT_EQ(shape_->BrushColor(), GetParam());
}

TEST_P(ShapeRepaintTest, WithoutRepaintTheColourWaitsForTheLoop) {
  shape_->SetBrushColor(GetParam());
  EXPECT_EQ(Shown(), forms::TColor::clYellow);
  formsdriver::PumpFor(kSettle);
  EXPECT_EQ(Shown(), GetParam());
}

// Yellow is left out because it is the starting colour, so a repaint to it could not be told from
// none.
INSTANTIATE_TEST_SUITE_P(Signals, ShapeRepaintTest,
                         testing::Values(forms::TColor::clGreen, forms::TColor::clRed),
                         [](const auto& info) {
                           return info.param == forms::TColor::clGreen ? "clGreen" : "clRed";
                         });

// A BMP file of 4 x 2 pixels, the left half red and the right half blue: 24 bits a pixel,
// bottom row first, each row 12 bytes (a multiple of four already).
std::string TwoColourBitmap() {
  constexpr int kWidth = 4;
  constexpr int kHeight = 2;
  constexpr int kRowBytes = kWidth * 3;
  constexpr int kHeaderBytes = 14 + 40;
  constexpr int kFileBytes = kHeaderBytes + kRowBytes * kHeight;
  std::string bytes;
  const auto put = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bytes += "BM";
  put(kFileBytes, 4);
  put(0, 4);  // reserved
  put(kHeaderBytes, 4);
  put(40, 4);  // the size of the info header
  put(kWidth, 4);
  put(kHeight, 4);
  put(1, 2);   // planes
  put(24, 2);  // bits per pixel
  put(0, 4);   // no compression
  put(kRowBytes * kHeight, 4);
  put(2835, 4);  // 72 pixels per inch, as pixels per metre
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  constexpr std::array<std::uint8_t, 3> kRedBgr{0x00, 0x00, 0xFF};
  constexpr std::array<std::uint8_t, 3> kBlueBgr{0xFF, 0x00, 0x00};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      for (const std::uint8_t channel : x < kWidth / 2 ? kRedBgr : kBlueBgr) {
        bytes += static_cast<char>(channel);
      }
    }
  }
  return bytes;
}

// A stretching filter may blend a few percent of a neighbour into a pixel: each channel within
// this much of the colour counts.
constexpr int kChannelTolerance = 24;

std::string ChannelsOf(std::uint32_t colour) {
  return "red " + std::to_string(colour & 0xFF) + ", green " +
         std::to_string((colour >> 8) & 0xFF) + ", blue " + std::to_string((colour >> 16) & 0xFF);
}

testing::AssertionResult Near(std::optional<forms::TColor> shown, forms::TColor expected) {
  if (!shown) return testing::AssertionFailure() << "the screen could not be read";
  const auto value = static_cast<std::uint32_t>(*shown);
  const auto wanted = static_cast<std::uint32_t>(expected);
  for (int shift = 0; shift < 24; shift += 8) {
    const int difference =
        static_cast<int>((value >> shift) & 0xFF) - static_cast<int>((wanted >> shift) & 0xFF);
    if (difference > kChannelTolerance || difference < -kChannelTolerance) {
      return testing::AssertionFailure()
             << "shown " << ChannelsOf(value) << ", not near " << ChannelsOf(wanted);
    }
  }
  return testing::AssertionSuccess();
}

TEST(ImageTest, AStretchedPictureFillsTheWholeControl) {
  auto form = MakeForm();
  auto* image = new forms::TImage(form.get());
  image->SetBounds(10, 10, 287, 139);
  image->SetStretch(true);
  ASSERT_TRUE(image->LoadFromData(TwoColourBitmap()));
  EXPECT_EQ(image->PictureWidth(), 4);
  EXPECT_EQ(image->PictureHeight(), 2);
  form->Show();
  formsdriver::PumpFor(kSettle);
  const formsdriver::ShownRect bounds = formsdriver::ShownBounds(image);
  const int w = bounds.right - bounds.left;
  const int h = bounds.bottom - bounds.top;
  const auto red = forms::ColorFromRgb(255, 0, 0);
  const auto blue = forms::ColorFromRgb(0, 0, 255);
  // The corners: the picture fills the whole control, its halves where they belong.
  EXPECT_TRUE(Near(formsdriver::ShownPixel(image, 2, 2), red));
  EXPECT_TRUE(Near(formsdriver::ShownPixel(image, 2, h - 2), red));
  EXPECT_TRUE(Near(formsdriver::ShownPixel(image, w - 2, 2), blue));
  EXPECT_TRUE(Near(formsdriver::ShownPixel(image, w - 2, h - 2), blue));
  // Either side of the middle: each picture pixel fills a block of its own.
  const testing::AssertionResult left = Near(formsdriver::ShownPixel(image, w / 2 - 3, h - 3), red);
  const testing::AssertionResult right = Near(formsdriver::ShownPixel(image, w / 2 + 3, 2), blue);
  const auto why =
      formsdriver::PlatformKeeps(formsdriver::PlatformRule::StretchSmoothsAcrossPixels);
  if ((!left || !right) && why) GTEST_SKIP() << *why;
  EXPECT_TRUE(left) << "left of the middle";
  EXPECT_TRUE(right) << "right of the middle";
}

TEST(ImageTest, RefusesDataThatIsNoPicture) {
  auto form = MakeForm();
  auto* image = new forms::TImage(form.get());
  // Both ways of loading report failure through their result, and the image that never held a
  // picture remains empty.
  EXPECT_FALSE(image->LoadFromData("not a picture"));
  EXPECT_FALSE(image->LoadFromResource(":/no/such/picture.bmp"));
  EXPECT_TRUE(image->Empty());
}

}  // namespace
