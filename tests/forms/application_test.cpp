// The application object: its title, the error box and the message box, exceptions that
// escape a handler, and CreateForm.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "forms.h"
#include "forms_driver.h"
#include "forms_modal.h"
#include "test_form.h"

namespace {

using formstest::MakeForm;

// The program file's name, which each window-test program's build gives it.
constexpr const char* kProgramTitle = MELVIK_TEST_PROGRAM_TITLE;

TEST(ApplicationTest, TitleComesFromTheProgramFile) {
  EXPECT_EQ(forms::Application()->Title(), kProgramTitle);
}

// The call that opens the box runs inside CloseMessageBoxDuring, which closes the box and returns
// what it showed; an empty result means that none appeared.
TEST(ApplicationTest, ShowExceptionShowsTheMessageInAnErrorBoxCaptionedWithTheTitle) {
  const auto box = formsdriver::CloseMessageBoxDuring(
      [] { forms::Application()->ShowException(forms::Exception("Ошибка создания окна")); });
  ASSERT_TRUE(box.has_value()) << "no message box was shown";
  EXPECT_EQ(box->text, "Ошибка создания окна");
  EXPECT_EQ(box->title, forms::Application()->Title());
  EXPECT_TRUE(box->errorIcon);
}

TEST(ApplicationTest, ShowMessageIsAPlainBoxCaptionedWithTheTitle) {
  const auto box =
      formsdriver::CloseMessageBoxDuring([] { forms::ShowMessage("Невозможно открыть порт"); });
  ASSERT_TRUE(box.has_value()) << "no message box was shown";
  EXPECT_EQ(box->text, "Невозможно открыть порт");
  EXPECT_EQ(box->title, forms::Application()->Title());
  // The missing error icon is what tells this box from the one of ShowException.
  EXPECT_FALSE(box->errorIcon);
}

// An exception that escapes a click handler is shown, and the form goes on taking clicks.
struct HandlerErrorCase {
  const char* name;
  // Called inside the click handler; what it throws must not get past the message loop.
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
    // Only the first click throws. The second runs the same handler without an error, so a count
    // of 2 shows that the button still works after the box.
    if (++clicks == 1) GetParam().raise();
  };
  ASSERT_TRUE(formstest::ShowActive(form.get()));
  const auto box = formsdriver::CloseMessageBoxDuring([&] { formsdriver::Click(button); });
  ASSERT_TRUE(box.has_value()) << "no message box was shown";
  EXPECT_EQ(box->text, GetParam().shown);
  EXPECT_TRUE(box->errorIcon);
  formsdriver::Click(button);
  EXPECT_EQ(clicks, 2);
}

// The three rows take different ways to a text: the library's own exception, a standard one
// through what(), and a thrown int, which carries no message and so gets a fixed one.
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
    // The handler has to be set before DoCreate, which fires it; set afterwards, it would miss the
    // event and created would stay false.
    OnCreate = [this](forms::TObject*) { created = true; };
    DoCreate();
  }
  bool created = false;
};

// The exception leaves the constructor, so no complete form ever exists for CreateForm to hand
// back.
class FailingForm : public forms::TForm {
 public:
  explicit FailingForm(forms::TApplication* owner) : TForm(owner) {
    OnCreate = [](forms::TObject*) { throw forms::Exception("сбой при создании"); };
    DoCreate();
  }
};

// The application object is shared by all tests in the process. Clearing the main form before and
// after each test keeps one test's form from counting as the first in the next.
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
  // CreateForm only builds the form; showing it is a separate step.
  EXPECT_FALSE(first->Visible());
  // The main form is deleted last, and the check after it shows that the application drops its
  // pointer to a deleted main form.
  delete second;
  delete first;
  EXPECT_EQ(forms::Application()->MainForm(), nullptr);
}

TEST_F(CreateFormTest, AnExceptionFromOnCreateLeavesCreateForm) {
  FailingForm* form = nullptr;
  EXPECT_THROW(forms::Application()->CreateForm(form), forms::Exception);
  // The caller's pointer stays null and no main form is set, so a failed creation leaves nothing
  // behind to use by mistake.
  EXPECT_EQ(form, nullptr);
  EXPECT_EQ(forms::Application()->MainForm(), nullptr);
}

}  // namespace
