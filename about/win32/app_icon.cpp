#include "app_icon.h"

#include "application.h"

namespace {

// The program file's icon resource, as the platform's programs name it.
constexpr const char* kIconResource = "MAINICON";

}  // namespace

bool SetApplicationIcon() {
  forms::TApplication* application = forms::Application();
  return application != nullptr && application->SetIcon(kIconResource);
}
