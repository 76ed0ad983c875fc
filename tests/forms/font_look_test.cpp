// The Qt fonts under the controls: the stand-in faces are asked for by kind, and the font
// colour is the palette's text colour. The behaviour that holds on every backend is in
// geometry_test.cpp.
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

#include "test_form.h"

namespace {

using formstest::MakeForm;

TEST(FontLookTest, MissingFacesAreAskedForAsSansAndSerif) {
  auto form = MakeForm();
  auto* sans = new forms::TLabel(form.get());
  sans->SetFont({.Name = "MS Sans Serif", .Height = 23});
  auto* serif = new forms::TLabel(form.get());
  serif->SetFont({.Name = "Times New Roman", .Height = 23});
  EXPECT_EQ(sans->Widget()->font().styleHint(), QFont::SansSerif);
  EXPECT_EQ(serif->Widget()->font().styleHint(), QFont::Serif);
}

TEST(FontLookTest, TheFontColourColoursTheText) {
  auto form = MakeForm();
  auto* label = new forms::TLabel(form.get());
  label->SetFont({.Name = "MS Sans Serif", .Height = 33, .Color = forms::TColor::clRed});
  EXPECT_EQ(label->Widget()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

}  // namespace
