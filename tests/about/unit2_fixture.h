// The About window's tests: the program's three windows, fresh for every test, and the
// window's controls as designed, which the design test checks and the modal test compares
// between openings.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "forms.h"
#include "qt_events.h"
#include "qt_input.h"
#include "qt_modal.h"
#include "qt_window_set.h"
#include "unit1.h"
#include "unit2.h"

namespace unit2test {

inline constexpr auto kActivationWait = std::chrono::seconds{2};

inline int Scaled(int designPixels) { return forms::Application()->Scale(designPixels); }

class AboutWindowTest : public testsupport::WindowSetTest {
 protected:
  // Shows the main window as the message loop does at start and waits for its activation.
  void ShowMainWindow() {
    Form1->Show();
    ASSERT_TRUE(testsupport::WaitUntil([] { return forms::Application()->ActiveForm() == Form1; },
                                       kActivationWait));
  }

  // Clicks the main window's About button and runs work once the About window is modal. False
  // when the work did not run.
  static bool OpenAboutAndRun(std::function<void()> work) {
    return testsupport::RunWhenModal(
        Form2, [] { testsupport::ClickButton(Form1->Button5); }, std::move(work));
  }
};

inline bool AboutIsOpen() { return Form2->Modal() && Form2->Visible(); }

inline bool FocusIsOnCloseButton() {
  return testsupport::FocusWidgetOf(Form2->Widget()) == Form2->Button1->Widget();
}

// ---- the controls as designed ----

using ControlOf = forms::TControl* (*)();
using ContainerOf = forms::TWinControl* (*)();

struct BoundsCase {
  const char* name;
  ControlOf control;
  ContainerOf parent;
  int left;
  int top;
  int width;
  int height;
  bool sizesToText;  // a label keeps its designed left and top and fits its text
};

inline forms::TWinControl* TheForm() { return Form2; }
inline forms::TWinControl* ThePanel() { return Form2->Panel1; }

// clang-format off
inline const BoundsCase kDesignBounds[] = {
    {"Label1", []() -> forms::TControl* { return Form2->Label1; }, TheForm, 217, 20, 256, 25, true},
    {"Panel1", []() -> forms::TControl* { return Form2->Panel1; }, TheForm, 325, 59, 306, 159, false},
    {"Image1", []() -> forms::TControl* { return Form2->Image1; }, ThePanel, 10, 10, 287, 139, false},
    {"Label2", []() -> forms::TControl* { return Form2->Label2; }, TheForm, 20, 148, 124, 16, true},
    {"Label6", []() -> forms::TControl* { return Form2->Label6; }, TheForm, 20, 187, 251, 16, true},
    {"Label3", []() -> forms::TControl* { return Form2->Label3; }, TheForm, 20, 226, 340, 16, true},
    {"Label4", []() -> forms::TControl* { return Form2->Label4; }, TheForm, 20, 266, 600, 16, true},
    {"Label5", []() -> forms::TControl* { return Form2->Label5; }, TheForm, 20, 305, 667, 16, true},
    {"Button1", []() -> forms::TControl* { return Form2->Button1; }, TheForm, 614, 354, 92, 31, false},
};
// clang-format on

struct TextCase {
  const char* name;
  std::string (*shown)();
  const char* expected;
};

inline const TextCase kTexts[] = {
    {"Label1", [] { return Form2->Label1->Caption(); }, "ООО \"Melvik\""},
    {"Label2", [] { return Form2->Label2->Caption(); }, "Тест связи с ЭККА"},
    {"Label6", [] { return Form2->Label6->Caption(); }, "Операционная система Windows95/98"},
    {"Label3", [] { return Form2->Label3->Caption(); },
     "Тест связи с ЭККА Melvik, версия 4.01 (сборка для Linux)"},
    {"Label4", [] { return Form2->Label4->Caption(); },
     "Разработчик: группа разработки сервисных программ, ООО \"Melvik\", service@melvik.example"},
    {"Label5", [] { return Form2->Label5->Caption(); },
     "Назначение программы: Программа предназначена для тестирования  сетевого адаптера ЭККА"},
    {"Button1", [] { return Form2->Button1->Caption(); }, "Закрыть"},
    {"Panel1", [] { return Form2->Panel1->Caption(); }, ""},
};

}  // namespace unit2test
