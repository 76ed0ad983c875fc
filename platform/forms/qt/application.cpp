// The application object's error box and icon over Qt.
#include "application.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>

#include "message_box.h"
#include "qt_bridge.h"

namespace forms {

void TApplication::ShowException(const std::exception& error) {
  // Like ShowMessage's box, the error box belongs to the active form.
  detail::RunMessageBox(QMessageBox::Critical, title_, error.what(), activeForm_);
}

bool TApplication::SetIcon(std::string_view resource, std::span<const int> sizes) {
  QIcon icon;
  for (const int size : sizes) {
    const QPixmap picture(QStringLiteral(":/%1/%2.png").arg(detail::ToQString(resource)).arg(size));
    if (picture.isNull()) return false;
    icon.addPixmap(picture);
  }
  if (icon.isNull()) return false;
  QApplication::setWindowIcon(icon);
  return true;
}

}  // namespace forms
