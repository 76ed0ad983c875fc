// The program melvik-test: the link test window is the main window; the About window and the
// scale test window are shown modally from it.
#include <array>

#include "application.h"
#include "startup.h"
#include "unit1.h"
#include "unit2.h"
#include "unit3.h"

namespace {

// The program's icon resource and the sizes it is drawn in.
constexpr const char* kIconResource = "MAINICON";
constexpr std::array kIconSizes = {32, 64};

}  // namespace

int main(int argc, char** argv) {
  forms::TApplication application(argc, argv);
  // An icon that cannot be read leaves the platform's default one: not worth an error box.
  const auto setIcon = [&application] { application.SetIcon(kIconResource, kIconSizes); };
  return app::StartUp(application, setIcon, Form1, Form2, Form3);
}
