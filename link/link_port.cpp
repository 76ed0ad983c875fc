/*
 * Opens and closes the serial port around a run of polls, and supplies the default clock that
 * bounds their duration.
 */
#include <string>

#include "byte_io.h"
#include "link_protocol.h"
#include "link_wire.h"
#include "scheduling.h"

namespace linkwire {

namespace {

class SteadyClock final : public TPollClock {
 public:
  time_point Now() override { return std::chrono::steady_clock::now(); }
};

}  // namespace

TPollClock& SteadyPollClock() {
  // Built on the first call, so the clock is ready even for a caller that runs during static
  // initialisation.
  static SteadyClock clock;
  return clock;
}

serial::PortHandle OpenLinkPort(serial::PortOpener& opener, int portIndex,
                                std::string_view speedText, serial::COMMTIMEOUTS& timeouts,
                                serial::DCB& dcb) {
  std::string lineSettings(speedText);
  lineSettings += kLineSettingsSuffix;
  serial::PortHandle port = serial::OpenComPort(opener, portIndex, lineSettings, timeouts, dcb);
  if (!port) {
    return nullptr;
  }
  // Failures of the modem calls are not acted on: the port is used as it then is.
  port->Escape(serial::CommFunction::SetDtr);
  port->Escape(serial::CommFunction::ClrRts);
  return port;
}

void RaisePollPriority() { sched::RaiseToHighestPriority(); }

void CloseLinkPort(serial::PortHandle& port, TPollClock& clock) {
  if (!port) {
    return;
  }
  // The order matters: the closing frame is written and drained while DTR is still raised, and the
  // handle is released last because each earlier step uses it.
  WriteFrame(*port, kClosingFrame, clock);
  port->Flush();
  port->Escape(serial::CommFunction::ClrDtr);
  port.reset();
}

}  // namespace linkwire
