// Acting while a modal window or a message box runs its own loop, on every backend: a timer of
// the layer looks from inside that loop.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "forms_driver.h"

namespace formsdriver {

constexpr auto kModalLimit = std::chrono::seconds{5};

// Runs action, which shows a message box (a click on a button whose handler calls
// ShowMessage, say); the first box shown meanwhile is read and closed with OK, if it comes
// within kModalLimit. Nothing when no box was shown.
std::optional<MessageBoxView> CloseMessageBoxDuring(const std::function<void()>& action);

// Runs open, which shows the form modally (a click on the button that opens it, say), and runs
// work inside the form's modal loop once the form is modal. A form that is still modal
// twice kModalLimit later is closed and the test fails. False when the work did not run.
bool RunWhenModal(forms::TForm* form, const std::function<void()>& open,
                  const std::function<void()>& work);

// The same with the form's own ShowModal as the opening. Returns ShowModal's result.
int RunWhileModal(forms::TForm* form, const std::function<void()>& work);

}  // namespace formsdriver
