#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QWidget>
#include <chrono>
#include <string>

#include "qt_events.h"
#include "qt_screen.h"
#include "test_form.h"

namespace {

using formstest::MakeForm;

// The signal bar of the scale window on a shown form.
class ShapeRepaintTest : public testing::TestWithParam<forms::TColor> {
 protected:
  ShapeRepaintTest() : form_(MakeForm()), shape_(new forms::TShape(form_.get())) {
    shape_->SetBounds(56, 56, 225, 25);
    shape_->SetBrushColor(forms::TColor::clYellow);
    form_->Show();
    testsupport::PumpFor(std::chrono::milliseconds{100});
  }

  QColor Shown() const {
    const QWidget* widget = shape_->Widget();
    return testsupport::ShownPixel(shape_->Widget(),
                                   QPoint(widget->width() / 2, widget->height() / 2));
  }

  std::unique_ptr<formstest::TestForm> form_;
  forms::TShape* shape_;
};

QColor Rgb(forms::TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
  const auto channel = [value](int shift) { return static_cast<int>((value >> shift) & 0xFF); };
  return QColor(channel(0), channel(8), channel(16));
}

TEST_P(ShapeRepaintTest, RepaintShowsTheNewColourAtOnce) {
  ASSERT_EQ(Shown(), Rgb(forms::TColor::clYellow));
  shape_->SetBrushColor(GetParam());
  // No message is handled between here and the check, as during a blocking Sleep.
  shape_->Repaint();
  EXPECT_EQ(Shown(), Rgb(GetParam()));
  EXPECT_EQ(shape_->BrushColor(), GetParam());
}

TEST_P(ShapeRepaintTest, WithoutRepaintTheColourWaitsForTheLoop) {
  shape_->SetBrushColor(GetParam());
  EXPECT_EQ(Shown(), Rgb(forms::TColor::clYellow));
  testsupport::PumpFor(std::chrono::milliseconds{100});
  EXPECT_EQ(Shown(), Rgb(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Signals, ShapeRepaintTest,
                         testing::Values(forms::TColor::clGreen, forms::TColor::clRed),
                         [](const auto& info) {
                           return info.param == forms::TColor::clGreen ? "clGreen" : "clRed";
                         });

// A picture of two halves, red and blue, as the bytes of a BMP file.
std::string TwoColourBitmap() {
  QImage picture(4, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) picture.setPixelColor(x, y, x < 2 ? Qt::red : Qt::blue);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "BMP");
  return bytes.toStdString();
}

TEST(ImageTest, AStretchedPictureFillsTheWholeControl) {
  auto form = MakeForm();
  auto* image = new forms::TImage(form.get());
  image->SetBounds(10, 10, 287, 139);
  image->SetStretch(true);
  ASSERT_TRUE(image->LoadFromData(TwoColourBitmap()));
  EXPECT_EQ(image->PictureWidth(), 4);
  form->Show();
  testsupport::PumpFor(std::chrono::milliseconds{100});
  QWidget* widget = image->Widget();
  const int w = widget->width();
  const int h = widget->height();
  EXPECT_EQ(testsupport::ShownPixel(widget, QPoint(2, 2)), QColor(Qt::red));
  EXPECT_EQ(testsupport::ShownPixel(widget, QPoint(w / 2 - 3, h - 3)), QColor(Qt::red));
  EXPECT_EQ(testsupport::ShownPixel(widget, QPoint(w / 2 + 3, 2)), QColor(Qt::blue));
  EXPECT_EQ(testsupport::ShownPixel(widget, QPoint(w - 2, h - 2)), QColor(Qt::blue));
}

TEST(ImageTest, LoadsAPictureFromAResource) {
  auto form = MakeForm();
  auto* image = new forms::TImage(form.get());
  ASSERT_TRUE(image->LoadFromResource(":/formstest/two_colours.bmp"));
  EXPECT_FALSE(image->Empty());
  EXPECT_EQ(image->PictureWidth(), 4);
  EXPECT_EQ(image->PictureHeight(), 2);
}

TEST(ImageTest, RefusesDataThatIsNoPicture) {
  auto form = MakeForm();
  auto* image = new forms::TImage(form.get());
  EXPECT_FALSE(image->LoadFromData("not a picture"));
  EXPECT_FALSE(image->LoadFromResource(":/no/such/picture.bmp"));
  EXPECT_TRUE(image->Empty());
}

}  // namespace
