#include "scale_protocol.h"
#include "scale_wire.h"

namespace scalewire {

bool OpenScalePort(serial::PortOpener& opener, TScalePort& port, int portIndex,
                   TRequestBuffer& requestBuffer) {
  // No modem-control call is made: DTR follows from the record alone.
  port.Handle = serial::OpenComPort(opener, portIndex, kLineSettings, port.Timeouts, port.Dcb);
  if (!port.Handle) {
    return false;
  }
  requestBuffer = kInitialRequestBuffer;
  return true;
}

void CloseScalePort(TScalePort& port) { port.Handle.reset(); }

}  // namespace scalewire
