// A picture from the Qt resource files that this test program carries; the Windows test
// program carries no picture resources.
#include <gtest/gtest.h>

#include "test_form.h"

namespace {

using formstest::MakeForm;

TEST(ImageTest, LoadsAPictureFromAResource) {
  auto form = MakeForm();
  auto* image = new forms::TImage(form.get());
  ASSERT_TRUE(image->LoadFromResource(":/formstest/two_colours.bmp"));
  EXPECT_FALSE(image->Empty());
  EXPECT_EQ(image->PictureWidth(), 4);
  EXPECT_EQ(image->PictureHeight(), 2);
}

}  // namespace
