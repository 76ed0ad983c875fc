// The program melvik-test: the link test window is the main window; the About window and the
// scale test window are shown modally from it.
#include "app_icon.h"
#include "application.h"
#include "startup.h"
#include "unit1.h"
#include "unit2.h"
#include "unit3.h"

int main(int argc, char** argv) {
  forms::TApplication application(argc, argv);
  // An icon that cannot be read leaves the platform's default one: not worth an error box.
  const auto setIcon = [] { SetApplicationIcon(); };
  return app::StartUp(application, setIcon, Form1, Form2, Form3);
}
