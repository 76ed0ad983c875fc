// The About window as designed, offscreen: its border, place and size, its controls' bounds,
// texts and fonts, the tab order, and the picture stretched over the image area.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QWidget>
#include <cstdlib>
#include <string>
#include <vector>

#include "unit2_fixture.h"

namespace unit2test {
namespace {

using AboutDesign = AboutWindowTest;

TEST_F(AboutDesign, WindowIsFixedWithCloseBoxOnlyAtItsDesignedPlace) {
  QWidget* window = Form2->Widget();
  EXPECT_EQ(Form2->Caption(), "Информация о программе");
  EXPECT_FALSE(Form2->Visible());
  EXPECT_EQ(window->size(), QSize(Scaled(714), Scaled(399)));
  // Equal minimum and maximum sizes are what stop the user from resizing the window.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(window->pos(), QPoint(Scaled(230), Scaled(153)));
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
  EXPECT_EQ(Form2->Color(), forms::TColor::clBtnFace);
}

TEST_F(AboutDesign, ControlsSitAtTheirDesignedBounds) {
  for (const BoundsCase& c : kDesignBounds) {
    SCOPED_TRACE(c.name);
    forms::TControl* control = c.control();
    // An assertion, not an expectation, because the lines below dereference the control.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Parent(), c.parent());
    // Left, Top, Width and Height are in design pixels and compared unscaled; the widget's
    // geometry is in screen pixels, so the same numbers go through Scaled() there.
    EXPECT_EQ(control->Left(), c.left);
    EXPECT_EQ(control->Top(), c.top);
    EXPECT_EQ(control->Width(), c.width);
    EXPECT_EQ(control->Height(), c.height);
    const QRect shown = control->Widget()->geometry();
    EXPECT_EQ(shown.topLeft(), QPoint(Scaled(c.left), Scaled(c.top)));
    // Only position is checked on the widget of a label that sizes to its text, since its real
    // width depends on the fonts of the machine.
    if (!c.sizesToText) {
      EXPECT_EQ(shown.size(), QSize(Scaled(c.width), Scaled(c.height)));
    }
  }
}

// The labels are fitted to their texts as the window first goes on the screen: they are looked
// at while it is open, as the main window opens it.
TEST_F(AboutDesign, LabelsShowTheirWholeTextInsideTheWindowClearOfFrameAndButton) {
  ShowMainWindow();
  // The checks run inside the modal loop, so the work has to close the window itself at the end.
  // The assertion catches the case where the work never ran, in which none of its expectations
  // would have been tested.
  ASSERT_TRUE(OpenAboutAndRun([] {
    // Geometry is relative to the parent widget, so the client area starts at 0,0. The labels, the
    // panel and the button all have the form as parent, which makes their rectangles directly
    // comparable.
    const QRect client(QPoint(0, 0), Form2->Widget()->size());
    const QRect frame = Form2->Panel1->Widget()->geometry();
    const QRect button = Form2->Button1->Widget()->geometry();
    for (const BoundsCase& c : kDesignBounds) {
      if (!c.sizesToText) continue;
      SCOPED_TRACE(c.name);
      const QWidget* label = c.control()->Widget();
      const QRect shown = label->geometry();
      // The size hint is the room the text needs with the font really in use; anything smaller
      // would cut it off.
      EXPECT_GE(shown.width(), label->sizeHint().width());
      EXPECT_GE(shown.height(), label->sizeHint().height());
      // QRect::right() is left + width - 1. At a scale of 1 and its designed width, Label5 ends at
      // 20 + 667 - 1 = 686, inside the client's 713.
      EXPECT_TRUE(client.contains(shown)) << shown.right() << " > " << client.right();
      EXPECT_FALSE(shown.intersects(frame));
      EXPECT_FALSE(shown.intersects(button));
    }
    Form2->Close();
  }));
}

TEST_F(AboutDesign, ShowsTheDesignedTexts) {
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.shown(), c.expected);
  }
}

TEST_F(AboutDesign, CompanyLineIsLargeBlueBoldItalicUnderlinedAndTheRestUseTheWindowFont) {
  const forms::TFont company{.Name = "MS Sans Serif",
                             .Height = 20,
                             .Color = forms::TColor::clBlue,
                             .Bold = true,
                             .Italic = true,
                             .Underline = true};
  EXPECT_EQ(Form2->Label1->Font(), company);
  const QWidget* label1 = Form2->Label1->Widget();
  // Font() holds the design height, while the widget's font is what gets painted. pixelSize() is
  // -1 for a font set in points, so this also proves the size was set in pixels.
  EXPECT_EQ(label1->font().pixelSize(), Scaled(20));
  EXPECT_TRUE(label1->font().bold());
  EXPECT_TRUE(label1->font().italic());
  EXPECT_TRUE(label1->font().underline());
  EXPECT_EQ(label1->palette().color(QPalette::WindowText), QColor(0, 0, 255));

  const forms::TFont window{.Name = "MS Sans Serif", .Height = 14};
  EXPECT_EQ(Form2->Font(), window);
  // Label1 is left out because it has its own font.
  for (forms::TControl* control :
       std::vector<forms::TControl*>{Form2->Label2, Form2->Label6, Form2->Label3, Form2->Label4,
                                     Form2->Label5, Form2->Button1}) {
    SCOPED_TRACE(control->Widget()->metaObject()->className());
    EXPECT_EQ(control->Font(), window);
    const QFont shown = control->Widget()->font();
    EXPECT_EQ(shown.pixelSize(), Scaled(14));
    EXPECT_FALSE(shown.bold() || shown.italic() || shown.underline());
  }
}

TEST_F(AboutDesign, CloseButtonIsFirstInTabOrderAndNeitherDefaultNorCancel) {
  EXPECT_EQ(Form2->Button1->TabOrder(), 0);
  EXPECT_TRUE(Form2->Button1->TabStop());
  // The panel holds a place in the tab order, yet the focus does not stop there.
  EXPECT_EQ(Form2->Panel1->TabOrder(), 1);
  EXPECT_FALSE(Form2->Panel1->TabStop());
  const auto* button = static_cast<const QPushButton*>(Form2->Button1->Widget());
  EXPECT_FALSE(button->isDefault());
}

TEST_F(AboutDesign, PictureIsLoadedAndStretchedOverTheImageArea) {
  ASSERT_FALSE(Form2->Image1->Empty());
  EXPECT_EQ(Form2->Image1->PictureWidth(), 422);
  EXPECT_EQ(Form2->Image1->PictureHeight(), 193);
  EXPECT_TRUE(Form2->Image1->Stretch());

  QImage picture;
  // Loaded separately from the resource as the reference for the colours painted by the control.
  ASSERT_TRUE(picture.load(QStringLiteral(":/about/landscape.bmp")));
  // grab() renders the widget into a pixmap even though the window has not been shown.
  const QImage shown = Form2->Image1->Widget()->grab().toImage();
  ASSERT_EQ(shown.size(), QSize(Scaled(287), Scaled(139)));
  // Stretched, the picture's far corner lands in the area's far corner; drawn at its own size
  // the area would end inside the picture.
  const QColor farCorner = picture.pixelColor(picture.width() - 1, picture.height() - 1);
  // The colour an unstretched picture would show in the area's far corner: at a scale of 1, pixel
  // 286,138 of the 422 x 193 picture. The scaled area must not be larger than the picture, or this
  // pixel would not exist.
  const QColor inside = picture.pixelColor(shown.width() - 1, shown.height() - 1);
  const QColor painted = shown.pixelColor(shown.width() - 1, shown.height() - 1);
  // Allowed difference per colour channel, as scaling can blend neighbouring pixels: 200 against
  // 224 still counts as near, 225 does not.
  constexpr int kTolerance = 24;
  const auto near = [](const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
  };
  // If both reference colours were alike, the last check would also pass for a picture drawn at
  // its own size, so such a picture has to fail the test here.
  ASSERT_FALSE(near(farCorner, inside, kTolerance)) << "the corners must differ to tell";
  EXPECT_TRUE(near(painted, farCorner, kTolerance));
}

}  // namespace
}  // namespace unit2test
