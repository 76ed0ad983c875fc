// Watches an X display for top-level windows being mapped, as the server reports them: the
// moment a program's window comes up, without polling for it. And the display's resources,
// which a desktop session loads.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "bench_support.h"

namespace bench {

class MapWatch {
 public:
  // Connects to display (":N") and asks for the root window's structure events.
  explicit MapWatch(const std::string& display);
  ~MapWatch();
  MapWatch(const MapWatch&) = delete;
  MapWatch& operator=(const MapWatch&) = delete;

  bool Ok() const { return connection_ != nullptr; }

  // Drops the events so far: the next map waited for comes after this call.
  void Forget();
  // When the next ordinary top-level window (no menu, no tooltip) was mapped; empty when
  // none was by deadline.
  std::optional<Clock::time_point> WaitForMap(Clock::time_point deadline);

 private:
  struct Connection;  // keeps Xlib's header, and its macros, out of this one
  std::unique_ptr<Connection> connection_;
};

// Sets the display's resources (the RESOURCE_MANAGER property of its root window) to text, as
// a desktop session's xrdb does; programs that connect later read them. False when the
// display does not open.
bool LoadDisplayResources(const std::string& display, const std::string& text);

}  // namespace bench
