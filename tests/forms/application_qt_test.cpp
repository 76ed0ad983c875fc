// The Qt backend's application: icons from Qt resource files, and the events that Qt posts
// handled by ProcessMessages. The rules that hold on every backend are in application_test.cpp.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>
#include <array>
#include <chrono>
#include <thread>

#include "qt_events.h"
#include "test_form.h"

namespace {

using formstest::MakeForm;
using std::chrono::milliseconds;

TEST(ApplicationTest, TheIconGoesToEveryWindow) {
  constexpr std::array kSizes = {16};
  constexpr std::array kMissingSize = {16, 24};
  EXPECT_FALSE(forms::Application()->SetIcon("none", kSizes));
  EXPECT_FALSE(forms::Application()->SetIcon("formstest", kMissingSize));
  ASSERT_TRUE(forms::Application()->SetIcon("formstest", kSizes));
  auto form = MakeForm();
  EXPECT_FALSE(form->Widget()->windowIcon().isNull());
}

TEST(ProcessMessagesTest, HandlesPostedMessagesAndDueTimers) {
  forms::TComponent owner(nullptr);
  auto* timer = new forms::TTimer(&owner);
  int ticks = 0;
  timer->OnTimer = [&](forms::TObject*) { ++ticks; };
  timer->SetInterval(20);
  timer->SetEnabled(true);
  bool postedRan = false;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&] { postedRan = true; }, Qt::QueuedConnection);
  std::this_thread::sleep_for(milliseconds{60});
  forms::Application()->ProcessMessages();
  EXPECT_TRUE(postedRan);
  EXPECT_EQ(ticks, 1) << "a due timer was not handled, or more than once";
}

TEST(ProcessMessagesTest, ReturnsWithoutWaitingWhenNothingIsPending) {
  forms::TComponent owner(nullptr);
  auto* timer = new forms::TTimer(&owner);
  timer->SetInterval(1000);
  timer->SetEnabled(true);
  testsupport::PumpFor(milliseconds{20});
  const auto start = std::chrono::steady_clock::now();
  forms::Application()->ProcessMessages();
  EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds{200});
}

}  // namespace
