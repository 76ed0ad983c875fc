// A control given the value it shows already paints nothing and keeps its place: the counters
// of a running test repaint only when they change.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>

#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

// Gives a label, an edit box and a button the text they already show, then a different one, and
// compares paint counts and window bounds. Each case brings its own factory and setter, so one
// test body works through the TControl base. The order of calls matters: the first value is
// assigned, shown and painted before the counting starts, so only the later assignments are
// counted.
constexpr std::chrono::milliseconds kSettle{100};

// One kind of control with a text, assigned through the layer.
struct TextControlCase {
  const char* name;
  std::function<forms::TControl*(forms::TForm*)> make;
  // Casts without a check in the cases below, so it must be given a control from the same case's
  // make.
  std::function<void(forms::TControl*, const char*)> assign;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const TextControlCase& c, std::ostream* out) { *out << c.name; }

class SameValueTest : public testing::TestWithParam<TextControlCase> {};

TEST_P(SameValueTest, AssigningTheShownValueAgainPaintsNothing) {
  auto form = formstest::MakeForm();
  forms::TControl* control = GetParam().make(form.get());
  control->SetBounds(10, 10, 120, 24);
  GetParam().assign(control, "17");
  form->Show();
  formsdriver::PumpFor(kSettle);
  const formsdriver::PaintWatch paints(control);
  // Read from the window once it has settled, since a label may by then have been fitted to its
  // text and differ from the 120 by 24 given above.
  const formsdriver::ShownRect bounds = formsdriver::ShownBounds(control);
  GetParam().assign(control, "17");
  formsdriver::PumpFor(kSettle);
  EXPECT_EQ(paints.Paints(), 0);
  EXPECT_EQ(formsdriver::ShownBounds(control), bounds);
  GetParam().assign(control, "18");
  formsdriver::PumpFor(kSettle);
  // This also proves that the watch sees this control's paints; without it the zero above could
  // come from a watch that counts nothing.
  EXPECT_GE(paints.Paints(), 1) << "a new value was not painted";
}

INSTANTIATE_TEST_SUITE_P(
    Paint, SameValueTest,
    testing::Values(TextControlCase{"Label", [](forms::TForm* f) { return new forms::TLabel(f); },
                                    [](forms::TControl* c, const char* text) {
                                      static_cast<forms::TLabel*>(c)->SetCaption(text);
                                    }},
                    TextControlCase{"Edit", [](forms::TForm* f) { return new forms::TEdit(f); },
                                    [](forms::TControl* c, const char* text) {
                                      static_cast<forms::TEdit*>(c)->SetText(text);
                                    }},
                    TextControlCase{"Button", [](forms::TForm* f) { return new forms::TButton(f); },
                                    [](forms::TControl* c, const char* text) {
                                      static_cast<forms::TButton*>(c)->SetCaption(text);
                                    }}),
    [](const testing::TestParamInfo<TextControlCase>& info) { return info.param.name; });

}  // namespace
