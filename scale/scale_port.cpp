#include <cstdint>
#include <string>

#include "scale_protocol.h"
#include "scale_wire.h"

using namespace scalewire;

bool OpenScalePort(TScalePort& port, int portIndex, TRequestBuffer& requestBuffer,
                   serial::PortOpener& opener) {
  // A read returns when its count has arrived or after the constant; writes have no time-out.
  port.Timeouts = serial::COMMTIMEOUTS{};
  port.Timeouts.ReadTotalTimeoutConstant = static_cast<std::uint32_t>(kReadTimeout.count());

  const std::string name = ComPortName(portIndex);
  std::string mode = name;
  mode += kModeSeparator;
  mode += kLineSettings;

  port.Handle = opener.Open(name);
  if (!port.Handle) {
    return false;
  }
  // Failures of the configuration calls are not acted on. No modem-control call is made:
  // DTR follows from the record alone.
  port.Handle->SetQueueSizes(kQueueSize, kQueueSize);
  serial::BuildCommDCB(mode, port.Dcb);
  port.Dcb.fDtrControl = serial::DtrControl::Enable;
  port.Handle->SetState(port.Dcb);
  port.Handle->SetTimeouts(port.Timeouts);
  requestBuffer = kInitialRequestBuffer;
  return true;
}

void CloseScalePort(TScalePort& port) { port.Handle.reset(); }
