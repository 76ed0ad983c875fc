// Start-up without a session bus. Qt's accessibility bridge asks for the session bus while the
// first window is built; without one, the D-Bus library tries to launch a bus (dbus-launch)
// and the window waits for it. A tool that uses no bus need not wait.
#pragma once

namespace forms::detail {

// True when neither DBUS_SESSION_BUS_ADDRESS (address) nor the user's bus socket in
// XDG_RUNTIME_DIR (runtimeDir) names a session bus; either may be null.
bool SessionBusMissing(const char* address, const char* runtimeDir);

// When the session bus is missing, names an address that fails at once instead of launching one.
void SkipMissingSessionBus();

}  // namespace forms::detail
