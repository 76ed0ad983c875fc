// The desktop suite's choice for the Windows program: the Wine desktop.
#include "desktop.h"
#include "wine_desktop.h"

namespace e2e {

std::string Desktop::NotBuilt() {
  std::string missing;
  return WineDesktop::ProgramsBuilt(missing) ? std::string() : "not built yet: " + missing;
}

std::string Desktop::Name() { return "Wine"; }

std::unique_ptr<Desktop> Desktop::Create() { return std::make_unique<WineDesktop>(); }

}  // namespace e2e
