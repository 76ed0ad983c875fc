// The application's platform side over QApplication: its state made and ended, what it tells
// of the program and the screen, the error box, the program's icon.
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QPixmapCache>
#include <QScreen>

#include "application.h"
#include "message_box.h"
#include "native_forms.h"
#include "picture_files.h"
#include "qt_application.h"
#include "qt_bridge.h"

namespace forms::detail {

NativeApplication* StartNativeApplication(int& argc, char** argv) {
  auto* native = new NativeApplication(argc, argv);
  // Hidden forms are not closed windows: only Terminate ends the application.
  native->qt.setQuitOnLastWindowClosed(false);
  return native;
}

void NativeApplicationDeleter::operator()(NativeApplication* native) const { delete native; }

std::string ProgramFilePath() { return FromQString(QCoreApplication::applicationFilePath()); }

double ScreenLogicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->logicalDotsPerInch() : 0.0;
}

void RunBox(const TForm* owner, std::string_view caption, std::string_view text, BoxKind kind) {
  RunMessageBox(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text,
                owner);
}

namespace {

// Each size is decoded once, as it is checked, and kept for the icon.
QPixmap IconPicture(std::string_view resource, int size) {
  const QString path = QStringLiteral(":/%1/%2.png").arg(ToQString(resource)).arg(size);
  QPixmap picture;
  if (QPixmapCache::find(path, &picture)) return picture;
  picture = QPixmap::fromImage(ReadPictureFile(path));
  if (!picture.isNull()) QPixmapCache::insert(path, picture);
  return picture;
}

}  // namespace

bool ProgramIconReadable(std::string_view resource, int size) {
  return !IconPicture(resource, size).isNull();
}

// Qt's icon is the program's: every window, made before or after, shows it.
bool UseProgramIcon(std::string_view resource, std::span<const int> sizes,
                    std::span<NativeWidget* const>) {
  QIcon icon;
  for (const int size : sizes) icon.addPixmap(IconPicture(resource, size));
  if (icon.isNull()) return false;
  QApplication::setWindowIcon(icon);
  return true;
}

}  // namespace forms::detail
