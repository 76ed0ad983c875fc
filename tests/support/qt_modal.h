// Acting while a modal window or a message box runs its own loop.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace forms {
class TForm;
}

namespace testsupport {

constexpr auto kModalLimit = std::chrono::seconds{5};

// What a message box showed; filled in when the box was found and closed with OK.
struct MessageBoxRecord {
  bool seen = false;
  std::string title;
  std::string text;
  bool errorIcon = false;
};

// Watches for the next message box (for at most kModalLimit), records it and presses OK.
std::shared_ptr<MessageBoxRecord> CloseNextMessageBox();
// The same, storing only the text; capturedText must outlive the box.
void CloseNextMessageBox(std::string* capturedText);

// Runs open, which shows the form modally (a click on the button that opens it, say), and runs
// work inside the form's modal loop once the form is modal. A form that is still modal
// kModalLimit later is closed and the test fails. False when the work did not run.
bool RunWhenModal(forms::TForm* form, const std::function<void()>& open,
                  std::function<void()> work);

// The same with the form's own ShowModal as the opening. Returns ShowModal's result.
int RunWhileModal(forms::TForm* form, std::function<void()> work);

}  // namespace testsupport
