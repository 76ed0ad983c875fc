// A bare form for window tests: counts its events and is deleted with the fixture.
#pragma once

#include <chrono>
#include <memory>

#include "forms.h"
#include "forms_driver.h"

namespace formstest {

class TestForm : public forms::TForm {
 public:
  TestForm() : TForm(forms::Application()) {
    SetClientSize(300, 200);
    SetPosition(10, 10);
    OnActivate = [this](forms::TObject*) { ++activations; };
    OnShow = [this](forms::TObject*) { ++shows; };
  }
  int activations = 0;
  int shows = 0;
};

// Forms made in a test are gone at its end; the main form of the test program is reset.
inline std::unique_ptr<TestForm> MakeForm() { return std::make_unique<TestForm>(); }

// Some window systems activate a shown window a little later, and only the active form's
// controls take the keyboard; a loaded machine takes longer.
constexpr std::chrono::milliseconds kActivationLimit{5000};

// Shows the form and waits until it is the active form; false when it did not become one.
inline bool ShowActive(forms::TForm* form) {
  form->Show();
  return formsdriver::WaitUntil([form] { return forms::Application()->ActiveForm() == form; },
                                kActivationLimit);
}

}  // namespace formstest
