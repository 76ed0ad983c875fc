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
  bool error_icon = false;
};

// Watches for the next message box (for at most kModalLimit), records it and presses OK.
std::shared_ptr<MessageBoxRecord> CloseNextMessageBox();
// The same, storing only the text; captured_text must outlive the box.
void CloseNextMessageBox(std::string* captured_text);

// Shows the form modally and runs work inside its loop, once the form is modal. A form that is
// still modal kModalLimit later is closed and the test fails. Returns ShowModal's result.
int RunWhileModal(forms::TForm* form, std::function<void()> work);

}  // namespace testsupport
