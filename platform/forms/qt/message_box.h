// A message box of the layer over QMessageBox (private to the Qt backend).
#pragma once

#include <QMessageBox>
#include <string_view>

namespace forms {
class TForm;
}

namespace forms::detail {

// Shows a modal box with an OK button that belongs to owner (none: to no window) and returns
// when it is closed, with owner's window holding the keyboard again.
void RunMessageBox(QMessageBox::Icon icon, std::string_view title, std::string_view text,
                   const TForm* owner);

}  // namespace forms::detail
