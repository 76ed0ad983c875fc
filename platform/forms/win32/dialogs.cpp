#include "dialogs.h"

#include "application.h"
#include "message_loop.h"
#include "native_window.h"
#include "wide_text.h"

namespace forms {

void ShowMessage(std::string_view text) {
  const TApplication* application = Application();
  const std::string title = application != nullptr ? application->Title() : std::string();
  const TForm* owner = application != nullptr ? application->ActiveForm() : nullptr;
  const std::wstring message = detail::Widen(text);
  const std::wstring caption = detail::Widen(title);
  // Timers go on ticking while the box runs its own message loop.
  const detail::ForeignLoopScope timers;
  MessageBoxW(owner != nullptr ? owner->Widget()->Handle() : nullptr, message.c_str(),
              caption.c_str(), MB_OK);
}

}  // namespace forms
