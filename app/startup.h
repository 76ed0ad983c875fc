// Start-up of the window set: initialise the application object, create the three windows in
// their fixed order (the first becomes the main window), run the message loop.
#pragma once

#include <exception>

#include "application.h"

namespace app {

// Initialises the application, sets the program icon (setIcon), creates MainForm, AboutForm
// and ScaleForm, in this order, into their globals and runs the message loop until the main
// window closes. An exception escaping these steps ends them at once and goes to the error
// box; the main window is then not shown if it was not yet. The result is the exit code: 0
// either way.
template <class SetIcon, class MainForm, class AboutForm, class ScaleForm>
int StartUp(forms::TApplication& application, SetIcon setIcon, MainForm*& mainForm,
            AboutForm*& aboutForm, ScaleForm*& scaleForm) {
  try {
    application.Initialize();
    setIcon();
    application.CreateForm(mainForm);
    application.CreateForm(aboutForm);
    application.CreateForm(scaleForm);
    application.Run();
  } catch (const std::exception& error) {
    application.ShowException(error);
  }
  return 0;
}

}  // namespace app
