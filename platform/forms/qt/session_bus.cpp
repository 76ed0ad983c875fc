#include "session_bus.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace forms::detail {
namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";
constexpr const char* kRuntimeDirVariable = "XDG_RUNTIME_DIR";
constexpr const char* kUserBusSocket = "bus";
// No transport of this name exists, so a connection fails without trying to launch a bus.
constexpr const char* kNoBusAddress = "disabled:";

}  // namespace

bool SessionBusMissing(const char* address, const char* runtimeDir) {
  if (address != nullptr && address[0] != '\0') return false;
  if (runtimeDir == nullptr || runtimeDir[0] == '\0') return true;
  std::error_code error;
  return !std::filesystem::exists(std::filesystem::path(runtimeDir) / kUserBusSocket, error);
}

void SkipMissingSessionBus() {
  if (SessionBusMissing(std::getenv(kAddressVariable), std::getenv(kRuntimeDirVariable))) {
    setenv(kAddressVariable, kNoBusAddress, 0);
  }
}

}  // namespace forms::detail
