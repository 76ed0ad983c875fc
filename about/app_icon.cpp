/*
 * Assembles one multi-size icon from the embedded PNGs and applies it only once both have loaded,
 * so a failed load leaves the current icon unchanged.
 */
#include "app_icon.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <array>

namespace {

constexpr std::array kIconResources = {":/about/icon32.png", ":/about/icon64.png"};

}  // namespace

bool SetApplicationIcon() {
  QIcon icon;
  for (const char* resource : kIconResources) {
    const QPixmap size(QString::fromLatin1(resource));
    if (size.isNull()) return false;
    icon.addPixmap(size);
  }
  QApplication::setWindowIcon(icon);
  return true;
}
