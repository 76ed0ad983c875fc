/*
 * Turns the root window's event queue on one Xlib connection into a wait with a deadline. The
 * constructor subscribes to the events and the methods then share the queue: Forget empties it,
 * WaitForMap takes events off it up to the first qualifying map. When the display does not open,
 * connection_ stays null and both return at once. LoadDisplayResources uses a short-lived
 * connection of its own.
 */
#include "map_watch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <climits>

namespace bench {
namespace {

// Bounds every wait on the connection, so that a deadline is looked at often enough.
constexpr auto kLongestPoll = std::chrono::milliseconds{100};

}  // namespace

struct MapWatch::Connection {
  explicit Connection(Display* opened) : display(opened) {}
  ~Connection() { XCloseDisplay(display); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Display* display;
};

MapWatch::MapWatch(const std::string& display) {
  Display* opened = XOpenDisplay(display.c_str());
  if (opened == nullptr) return;
  XSelectInput(opened, DefaultRootWindow(opened), SubstructureNotifyMask);
  // The round trip puts the subscription into effect before the constructor returns; a window
  // mapped right afterwards could otherwise be missed.
  XSync(opened, False);
  connection_ = std::make_unique<Connection>(opened);
}

MapWatch::~MapWatch() = default;

void MapWatch::Forget() {
  if (!connection_) return;
  Display* connection = connection_->display;
  XSync(connection, False);
  XEvent event;
  const int waiting = XPending(connection);
  for (int i = 0; i < waiting; ++i) XNextEvent(connection, &event);
}

std::optional<Clock::time_point> MapWatch::WaitForMap(Clock::time_point deadline) {
  if (!connection_) return std::nullopt;
  Display* connection = connection_->display;
  // Handles the events already read or waiting; true at a map.
  const auto mapSeen = [connection] {
    // The count is taken first because XNextEvent blocks on an empty queue. Events behind a
    // matching map stay queued for the next call.
    const int waiting = XPending(connection);
    for (int i = 0; i < waiting; ++i) {
      XEvent event;
      XNextEvent(connection, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) return true;
    }
    return false;
  };
  while (Clock::now() < deadline) {
    if (mapSeen()) return Clock::now();
    // The deadline can pass between the loop's test and this line, and a negative timeout would
    // make poll wait without end, hence the lower bound of zero. With 250 ms left the wait is 100
    // ms; 0.3 ms is rounded up to 1 below, so that the loop does not spin.
    const auto wait =
        std::clamp<Clock::duration>(deadline - Clock::now(), Clock::duration::zero(), kLongestPoll);
    pollfd fd{ConnectionNumber(connection), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
  }
  if (mapSeen()) return Clock::now();
  return std::nullopt;
}

bool LoadDisplayResources(const std::string& display, const std::string& text) {
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) return false;
  XChangeProperty(connection, DefaultRootWindow(connection), XA_RESOURCE_MANAGER, XA_STRING,
                  CHAR_BIT, PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int>(text.size()));
  XSync(connection, False);
  XCloseDisplay(connection);
  return true;
}

}  // namespace bench
