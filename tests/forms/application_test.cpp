#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>
#include <array>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "qt_events.h"
#include "qt_input.h"
#include "qt_modal.h"
#include "test_form.h"

namespace {

using formstest::MakeForm;
using std::chrono::milliseconds;

TEST(ApplicationTest, TitleComesFromTheProgramFile) {
  EXPECT_EQ(forms::Application()->Title(), "forms_test");
}

TEST(ApplicationTest, ShowExceptionShowsTheMessageInAnErrorBoxCaptionedWithTheTitle) {
  const auto box = testsupport::CloseNextMessageBox();
  forms::Application()->ShowException(forms::Exception("Ошибка создания окна"));
  ASSERT_TRUE(box->seen);
  EXPECT_EQ(box->text, "Ошибка создания окна");
  EXPECT_EQ(box->title, forms::Application()->Title());
  EXPECT_TRUE(box->errorIcon);
}

TEST(ApplicationTest, ShowMessageIsAPlainBoxCaptionedWithTheTitle) {
  const auto box = testsupport::CloseNextMessageBox();
  forms::ShowMessage("Невозможно открыть порт");
  ASSERT_TRUE(box->seen);
  EXPECT_EQ(box->text, "Невозможно открыть порт");
  EXPECT_EQ(box->title, forms::Application()->Title());
  EXPECT_FALSE(box->errorIcon);
}

TEST(ApplicationTest, TheIconGoesToEveryWindow) {
  constexpr std::array kSizes = {16};
  constexpr std::array kMissingSize = {16, 24};
  EXPECT_FALSE(forms::Application()->SetIcon("none", kSizes));
  EXPECT_FALSE(forms::Application()->SetIcon("formstest", kMissingSize));
  ASSERT_TRUE(forms::Application()->SetIcon("formstest", kSizes));
  auto form = MakeForm();
  EXPECT_FALSE(form->Widget()->windowIcon().isNull());
}

// An exception that escapes a click handler is shown, and the form goes on taking clicks.
struct HandlerErrorCase {
  const char* name;
  std::function<void()> raise;
  const char* shown;
};

class HandlerErrorTest : public testing::TestWithParam<HandlerErrorCase> {};

TEST_P(HandlerErrorTest, IsShownAndTheLoopGoesOn) {
  auto form = MakeForm();
  auto* button = new forms::TButton(form.get());
  button->SetBounds(10, 10, 80, 30);
  int clicks = 0;
  button->OnClick = [&](forms::TObject*) {
    if (++clicks == 1) GetParam().raise();
  };
  form->Show();
  const auto box = testsupport::CloseNextMessageBox();
  testsupport::ClickButton(button);
  ASSERT_TRUE(box->seen);
  EXPECT_EQ(box->text, GetParam().shown);
  EXPECT_TRUE(box->errorIcon);
  testsupport::ClickButton(button);
  EXPECT_EQ(clicks, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Application, HandlerErrorTest,
    testing::Values(HandlerErrorCase{"PlatformException",
                                     [] { throw forms::Exception("нет данных"); }, "нет данных"},
                    HandlerErrorCase{"StandardException",
                                     [] { throw std::out_of_range("index 9"); }, "index 9"},
                    HandlerErrorCase{"Other", [] { throw 42; }, "Неизвестная ошибка"}),
    [](const testing::TestParamInfo<HandlerErrorCase>& info) { return info.param.name; });

class CreatedForm : public forms::TForm {
 public:
  explicit CreatedForm(forms::TApplication* owner) : TForm(owner) {
    OnCreate = [this](forms::TObject*) { created = true; };
    DoCreate();
  }
  bool created = false;
};

class FailingForm : public forms::TForm {
 public:
  explicit FailingForm(forms::TApplication* owner) : TForm(owner) {
    OnCreate = [](forms::TObject*) { throw forms::Exception("сбой при создании"); };
    DoCreate();
  }
};

class CreateFormTest : public testing::Test {
 protected:
  CreateFormTest() { forms::Application()->SetMainForm(nullptr); }
  ~CreateFormTest() override { forms::Application()->SetMainForm(nullptr); }
};

TEST_F(CreateFormTest, StoresTheFormAndMakesTheFirstOneTheMainForm) {
  CreatedForm* first = nullptr;
  CreatedForm* second = nullptr;
  forms::Application()->CreateForm(first);
  forms::Application()->CreateForm(second);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(first->created);
  EXPECT_EQ(forms::Application()->MainForm(), first);
  EXPECT_FALSE(first->Visible());
  delete second;
  delete first;
  EXPECT_EQ(forms::Application()->MainForm(), nullptr);
}

TEST_F(CreateFormTest, AnExceptionFromOnCreateLeavesCreateForm) {
  FailingForm* form = nullptr;
  EXPECT_THROW(forms::Application()->CreateForm(form), forms::Exception);
  EXPECT_EQ(form, nullptr);
  EXPECT_EQ(forms::Application()->MainForm(), nullptr);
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
