// The application's platform state over QApplication: made, ended, what it tells of the
// program and the screen.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "application.h"
#include "native_forms.h"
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

}  // namespace forms::detail
