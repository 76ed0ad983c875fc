// The application object over QApplication: the message loop, the error box, the icon.
#include "application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>

#include "backend.h"
#include "geometry.h"
#include "message_box.h"
#include "qt_application.h"
#include "qt_bridge.h"

namespace forms {

void detail::WakeEventLoop() {
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

TApplication::TApplication(int& argc, char** argv)
    : TComponent(nullptr), native_(std::make_unique<detail::NativeApplication>(argc, argv)) {
  detail::SetCurrentApplication(this);
  // Hidden forms are not closed windows: only Terminate ends the application.
  native_->qt.setQuitOnLastWindowClosed(false);
  title_ = ApplicationTitleFromPath(detail::FromQString(QCoreApplication::applicationFilePath()));
  if (title_.empty() && argc > 0) title_ = ApplicationTitleFromPath(argv[0]);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    scaleFactor_ = detail::ScaleFactorForDpi(screen->logicalDotsPerInch());
  }
}

TApplication::~TApplication() {
  // The forms go while Qt is still there.
  DestroyComponents();
  native_.reset();
  if (Application() == this) detail::SetCurrentApplication(nullptr);
}

void TApplication::Run() {
  terminated_ = false;
  if (mainForm_ == nullptr) return;
  mainForm_->Show();
  // Without a window manager the window system does not activate a shown window.
  Activate(mainForm_);
  while (!terminated_) {
    HandleMessage();
    // Objects queued for deletion go here, outside every handler.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void detail::HandleWaitingMessages() {
  // The layer's timers wait on socket notifiers: left out with the Qt timers where the
  // dispatcher honours it (a tick that comes anyway voids the one that asked, see TTimer).
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers |
                                  QEventLoop::ExcludeSocketNotifiers);
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TApplication::HandleMessage() {
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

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
