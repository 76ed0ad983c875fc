#include "dialogs.h"

#include <string>

#include "application.h"
#include "native_forms.h"

namespace forms {

void ShowMessage(std::string_view text) {
  const TApplication* application = Application();
  const std::string title = application != nullptr ? application->Title() : std::string();
  // The box belongs to the active form; the handler that showed it places the focus after.
  const TForm* owner = application != nullptr ? application->ActiveForm() : nullptr;
  detail::RunBox(owner, title, text, detail::BoxKind::Message);
}

}  // namespace forms
