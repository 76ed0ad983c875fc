// The message box that ShowMessage runs, over the fake window system.
#include "dialogs.h"

#include <string>

#include "application.h"
#include "fake_desktop.h"
#include "form.h"

namespace forms {

void ShowMessage(std::string_view text) {
  const TApplication* application = Application();
  const TForm* owner = application != nullptr ? application->ActiveForm() : nullptr;
  fakeforms::RunMessageBox({application != nullptr ? application->Title() : std::string(),
                            std::string(text), owner != nullptr ? owner->Widget() : nullptr});
}

}  // namespace forms
