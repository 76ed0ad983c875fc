#include "message_box.h"

#include "form.h"
#include "qt_bridge.h"

namespace forms::detail {

void RunMessageBox(QMessageBox::Icon icon, std::string_view title, std::string_view text,
                   const TForm* owner) {
  QMessageBox box(icon, ToQString(title), ToQString(text), QMessageBox::Ok,
                  owner != nullptr ? owner->Widget() : nullptr);
  box.exec();
  // Without a window manager the window system gives the keyboard to no window when the box
  // goes; the form takes it back, as a manager would give it.
  if (owner != nullptr && owner->Widget()->isVisible()) owner->Widget()->activateWindow();
}

}  // namespace forms::detail
