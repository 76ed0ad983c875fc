// The application object: owns the platform's application and the forms, runs the message loop.
#pragma once

#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "form.h"
#include "object.h"

namespace forms {

namespace detail {
struct NativeApplication;
// Defined by the backend: ends the platform's application state.
struct NativeApplicationDeleter {
  void operator()(NativeApplication* native) const;
};
}  // namespace detail

// The application title from the program file's path: the file name up to its first full
// stop, every letter after the first in lower case ("/usr/bin/Melvik-Test.exe" -> "Melvik-test").
std::string ApplicationTitleFromPath(std::string_view programPath);

class TApplication : public TComponent {
 public:
  // argc and argv must outlive the application object. There is one per process.
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  void Initialize();

  // Constructs a form of class T owned by the application and stores it in reference; the
  // first form created this way becomes the main form.
  template <class T>
  void CreateForm(T*& reference) {
    T* form = new T(this);
    reference = form;
    if (mainForm_ == nullptr) mainForm_ = form;
  }

  TForm* MainForm() const { return mainForm_; }
  // Makes another form the main form (start-up code that builds its forms itself, tests).
  void SetMainForm(TForm* form) { mainForm_ = form; }

  // Shows the main form and handles messages until the application is terminated; each call
  // starts a new run.
  void Run();
  // Handles every waiting message (posted events, input, painting, due timers) and returns
  // without waiting.
  void ProcessMessages();
  // Waits for a message, a second at most, and handles what is waiting.
  void HandleMessage();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The error box: the message, an error icon, an OK button, captioned with Title().
  void ShowException(const std::exception& error);

  std::string Title() const { return title_; }
  void SetTitle(std::string_view title);

  // The window icon of every form: the program's icon resource of that name, in each of the
  // given square sizes in pixels. False when one of them cannot be read; the icon is then
  // left as it was. The Qt backend reads the resource files ":/<name>/<size>.png".
  bool SetIcon(std::string_view resource, std::span<const int> sizes);

  // The form that last became active (the focus returns to it after a modal window).
  TForm* ActiveForm() const { return activeForm_; }

  // Design pixels to screen pixels: the screen's logical DPI / 120, rounded.
  int Scale(int designPixels) const;
  double ScaleFactor() const { return scaleFactor_; }

  // Runs an event handler; an exception escaping it goes to ShowException.
  void RunHandler(const TNotifyEvent& handler, TObject* sender);

  // The bookkeeping of forms, for TForm and the layer's backend.
  void RegisterForm(TForm* form);
  void UnregisterForm(TForm* form);
  const std::vector<TForm*>& Forms() const { return forms_; }
  // Whether form is one of the application's forms now (not destroyed meanwhile).
  bool HasForm(const TForm* form) const;
  // Makes form the active form; OnActivate runs when it was not the active form already.
  void Activate(TForm* form);
  // Makes form the active form without OnActivate (the focus returns to it), or none.
  void ReturnFocusTo(TForm* form);
  // A hidden form is no longer the active form.
  void FormHidden(TForm* form);
  // Modal showings nest; the last one entered is the top one.
  void EnterModal(TForm* form);
  void LeaveModal(TForm* form);
  TForm* TopModalForm() const;

  // The platform's own application state (for the layer's backend).
  detail::NativeApplication& Native() const { return *native_; }

 private:
  std::unique_ptr<detail::NativeApplication, detail::NativeApplicationDeleter> native_;
  TForm* mainForm_ = nullptr;
  TForm* activeForm_ = nullptr;
  std::vector<TForm*> forms_;
  std::vector<TForm*> modalForms_;
  bool terminated_ = false;
  std::string title_;
  double scaleFactor_ = 1.0;
};

// The one application object of the process (nullptr before it is constructed).
TApplication* Application();

}  // namespace forms
