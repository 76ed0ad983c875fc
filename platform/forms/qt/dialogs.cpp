/*
 * Shows a modal message box titled after the application, if there is one.
 */
#include "dialogs.h"

#include <QMessageBox>

#include "application.h"
#include "qt_bridge.h"

namespace forms {

void ShowMessage(std::string_view text) {
  const TApplication* application = Application();
  const std::string title = application != nullptr ? application->Title() : std::string();
  QMessageBox box(QMessageBox::NoIcon, detail::ToQString(title), detail::ToQString(text),
                  QMessageBox::Ok);
  // Runs a nested event loop, so other handlers can run before this returns.
  box.exec();
}

}  // namespace forms
