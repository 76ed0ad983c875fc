// The Qt backend's way of blocking the forms behind a modal one: an input blocker that leaves
// their widgets enabled, so that Qt draws them as before. (Win32 disables their windows, which
// the system does not draw greyed out; see tests/forms_win32/modal_test.cpp.)
#include <gtest/gtest.h>

#include <QWidget>
#include <chrono>

#include "qt_events.h"
#include "qt_modal.h"
#include "test_form.h"

namespace {

using formstest::MakeForm;

constexpr std::chrono::milliseconds kSettle{100};

TEST(FormModalLookTest, TheOtherFormsWidgetsStayEnabled) {
  auto opener = MakeForm();
  auto modal = MakeForm();
  opener->Show();
  testsupport::PumpFor(kSettle);
  bool openerEnabled = false;
  testsupport::RunWhileModal(modal.get(), [&] {
    openerEnabled = opener->Widget()->isEnabled();
    modal->Close();
  });
  EXPECT_TRUE(openerEnabled) << "the opener was disabled, which greys it out";
}

}  // namespace
