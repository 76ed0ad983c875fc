// The Qt backend's application: window icons from Qt resource files. The rules that hold on
// every backend are in application_test.cpp and process_messages_test.cpp.
#include <gtest/gtest.h>

#include <QWidget>
#include <array>

#include "test_form.h"

namespace {

using formstest::MakeForm;

TEST(ApplicationTest, TheIconGoesToEveryWindow) {
  constexpr std::array kSizes = {16};
  constexpr std::array kMissingSize = {16, 24};
  EXPECT_FALSE(forms::Application()->SetIcon("none", kSizes));
  EXPECT_FALSE(forms::Application()->SetIcon("formstest", kMissingSize));
  ASSERT_TRUE(forms::Application()->SetIcon("formstest", kSizes));
  auto form = MakeForm();
  EXPECT_FALSE(form->Widget()->windowIcon().isNull());
}

}  // namespace
