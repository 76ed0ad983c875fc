// The program melvik-test on Windows: the GUI entry. Its arguments are not used; the
// application object takes the command line as the C run-time library parsed it.
#include <windows.h>

#include <cstdlib>

#include "app_icon.h"
#include "application.h"
#include "startup.h"
#include "unit1.h"
#include "unit2.h"
#include "unit3.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  forms::TApplication application(__argc, __argv);
  // An icon that cannot be read leaves the platform's default one: not worth an error box.
  const auto setIcon = [] { SetApplicationIcon(); };
  return app::StartUp(application, setIcon, Form1, Form2, Form3);
}
