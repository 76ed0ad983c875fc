// A bare form for window tests: counts its events and is deleted with the fixture.
#pragma once

#include <memory>

#include "forms.h"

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

}  // namespace formstest
