#include "application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>

#include "qt_bridge.h"

namespace forms {
namespace {

constexpr double kDesignDpi = 120.0;
constexpr const char* kUnknownErrorText = "Неизвестная ошибка";

TApplication* g_application = nullptr;

void WakeEventLoop() {
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

}  // namespace

TApplication* Application() { return g_application; }

std::string ApplicationTitleFromPath(std::string_view program_path) {
  QString name = QFileInfo(detail::ToQString(program_path)).fileName();
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  if (name.isEmpty()) return {};
  const qsizetype first_length = name.at(0).isHighSurrogate() ? 2 : 1;
  return detail::FromQString(name.left(first_length) + name.mid(first_length).toLower());
}

TApplication::TApplication(int& argc, char** argv)
    : TComponent(nullptr), qt_(std::make_unique<QApplication>(argc, argv)) {
  g_application = this;
  // Hidden forms are not closed windows: only Terminate ends the application.
  qt_->setQuitOnLastWindowClosed(false);
  title_ = ApplicationTitleFromPath(detail::FromQString(QCoreApplication::applicationFilePath()));
  if (title_.empty() && argc > 0) title_ = ApplicationTitleFromPath(argv[0]);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    scale_factor_ = screen->logicalDotsPerInch() / kDesignDpi;
  }
}

TApplication::~TApplication() {
  // The forms go while Qt is still there.
  DestroyComponents();
  qt_.reset();
  if (g_application == this) g_application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::Run() {
  terminated_ = false;
  if (main_form_ == nullptr) return;
  main_form_->Show();
  // Without a window manager the window system does not activate a shown window.
  Activate(main_form_);
  while (!terminated_) {
    HandleMessage();
    // Objects queued for deletion go here, outside every handler.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TApplication::HandleMessage() {
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void TApplication::Terminate() {
  terminated_ = true;
  WakeEventLoop();
}

void TApplication::ShowException(const std::exception& error) {
  QMessageBox box(QMessageBox::Critical, detail::ToQString(title_), detail::ToQString(error.what()),
                  QMessageBox::Ok);
  box.exec();
}

void TApplication::SetTitle(std::string_view title) { title_ = std::string(title); }

bool TApplication::SetIcon(std::string_view resource_path) {
  const QPixmap picture(detail::ToQString(resource_path));
  if (picture.isNull()) return false;
  QApplication::setWindowIcon(QIcon(picture));
  return true;
}

int TApplication::Scale(int design_pixels) const {
  return detail::ScalePixels(design_pixels, scale_factor_);
}

void TApplication::RunHandler(const TNotifyEvent& handler, TObject* sender) {
  if (!handler) return;
  // A copy, so that a handler may assign a new handler to its own event.
  const TNotifyEvent call = handler;
  try {
    call(sender);
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowException(Exception(kUnknownErrorText));
  }
}

void TApplication::Activate(TForm* form) {
  if (active_form_ == form) return;
  active_form_ = form;
  RunHandler(form->OnActivate, form);
}

TForm* TApplication::TopModalForm() const {
  return modal_forms_.empty() ? nullptr : modal_forms_.back();
}

}  // namespace forms
