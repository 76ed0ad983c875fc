// An exception that leaves an event handler goes to the error box: its message, captioned
// with the application title and owned by the active form; anything else that is thrown shows
// the text for an unknown error; nothing leaves the click.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "fake_desktop.h"
#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

using std::chrono::milliseconds;

constexpr unsigned kLookInterval = 10;

struct ErrorCase {
  const char* name;
  std::function<void()> fail;
  std::string shown;
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class HandlerErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(HandlerErrorTest, GoesToTheErrorBoxOfTheActiveForm) {
  auto form = formstest::MakeForm();
  auto* start = new forms::TButton(form.get());
  start->SetBounds(8, 8, 75, 25);
  start->OnClick = [&](forms::TObject*) { GetParam().fail(); };
  form->Show();
  ASSERT_TRUE(formsdriver::WaitUntil(
      [&] { return forms::Application()->ActiveForm() == form.get(); }, milliseconds{50}));

  // The box runs its own loop; a timer looks at it from there and presses OK.
  forms::TComponent owner(nullptr);
  auto* look = new forms::TTimer(&owner);
  std::optional<fakeforms::MessageBox> seen;
  look->OnTimer = [&](forms::TObject*) {
    seen = fakeforms::ShownMessageBox();
    look->SetEnabled(false);
    fakeforms::PressOk();
  };
  look->SetInterval(kLookInterval);
  look->SetEnabled(true);
  start->Click();

  ASSERT_TRUE(seen.has_value()) << "no error box was shown";
  EXPECT_EQ(seen->text, GetParam().shown);
  EXPECT_EQ(seen->title, forms::Application()->Title());
  EXPECT_EQ(seen->owner, form->Widget());
}

INSTANTIATE_TEST_SUITE_P(
    Handler, HandlerErrorTest,
    testing::Values(ErrorCase{"TheLayersException", [] { throw forms::Exception("Порт занят"); },
                              "Порт занят"},
                    ErrorCase{"AStandardException", [] { throw std::runtime_error("нет ответа"); },
                              "нет ответа"},
                    ErrorCase{"AnythingElse", [] { throw 42; }, "Неизвестная ошибка"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

}  // namespace
