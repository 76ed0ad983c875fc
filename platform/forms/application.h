// The application object: owns the Qt application and the forms, runs the message loop.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "form.h"
#include "object.h"

class QApplication;

namespace forms {

// The application title from the program file's path: the file name up to its first full
// stop, every letter after the first in lower case ("/usr/bin/Melvik-Test.exe" -> "Melvik-test").
std::string ApplicationTitleFromPath(std::string_view program_path);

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
    if (main_form_ == nullptr) main_form_ = form;
  }

  TForm* MainForm() const { return main_form_; }
  // Makes another form the main form (start-up code that builds its forms itself, tests).
  void SetMainForm(TForm* form) { main_form_ = form; }

  // Shows the main form and handles messages until the application is terminated; each call
  // starts a new run.
  void Run();
  // Handles every waiting message (posted events, input, painting, due timers) and returns
  // without waiting.
  void ProcessMessages();
  // Waits for at least one message and handles what is waiting.
  void HandleMessage();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The error box: the message, an error icon, an OK button, captioned with Title().
  void ShowException(const std::exception& error);

  std::string Title() const { return title_; }
  void SetTitle(std::string_view title);

  // The window icon of every form, from a Qt resource path; false when it cannot be read.
  bool SetIcon(std::string_view resource_path);

  // The form that last became active (the focus returns to it after a modal window).
  TForm* ActiveForm() const { return active_form_; }

  // Design pixels to screen pixels: the screen's logical DPI / 120, rounded.
  int Scale(int design_pixels) const;
  double ScaleFactor() const { return scale_factor_; }

  // Runs an event handler; an exception escaping it goes to ShowException.
  void RunHandler(const TNotifyEvent& handler, TObject* sender);

  QApplication* Qt() const { return qt_.get(); }

 private:
  friend class TForm;
  std::unique_ptr<QApplication> qt_;
  // Makes form the active form; OnActivate runs when it was not the active form already.
  void Activate(TForm* form);
  TForm* TopModalForm() const;
  TForm* main_form_ = nullptr;
  TForm* active_form_ = nullptr;
  std::vector<TForm*> forms_;
  std::vector<TForm*> modal_forms_;
  bool terminated_ = false;
  std::string title_;
  double scale_factor_ = 1.0;
};

// The one application object of the process (nullptr before it is constructed).
TApplication* Application();

}  // namespace forms
