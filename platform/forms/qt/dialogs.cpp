#include "dialogs.h"

#include <QMessageBox>

#include "application.h"
#include "qt_bridge.h"

namespace forms {

void ShowMessage(std::string_view text) {
  const TApplication* application = Application();
  const std::string title = application != nullptr ? application->Title() : std::string();
  // The box belongs to the active form: when it closes, the window system gives the
  // activation back to that form, and the handler that showed it places the focus.
  const TForm* owner = application != nullptr ? application->ActiveForm() : nullptr;
  QMessageBox box(QMessageBox::NoIcon, detail::ToQString(title), detail::ToQString(text),
                  QMessageBox::Ok, owner != nullptr ? owner->Widget() : nullptr);
  box.exec();
}

}  // namespace forms
