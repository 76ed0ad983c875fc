#include <string>

#include "byte_io.h"
#include "link_protocol.h"
#include "link_wire.h"
#include "scheduling.h"

using namespace linkwire;

PortHandle OpenLinkPort(int portIndex, std::string_view speedText, serial::COMMTIMEOUTS& timeouts,
                        serial::DCB& dcb, serial::PortOpener& opener) {
  // Each one-byte read returns with its byte or after the constant; writes have no time-out.
  timeouts = serial::COMMTIMEOUTS{};
  timeouts.ReadTotalTimeoutConstant = static_cast<std::uint32_t>(kReadTimeout.count());

  const std::string name = ComPortName(portIndex);
  std::string mode = name;
  mode += kModeSeparator;
  mode += speedText;
  mode += kModeSuffix;

  PortHandle port = opener.Open(name);
  if (!port) {
    return nullptr;
  }
  // Failures of the configuration calls are not acted on: the port is used as it then is.
  port->SetQueueSizes(kQueueSize, kQueueSize);
  serial::BuildCommDCB(mode, dcb);
  dcb.fDtrControl = serial::DtrControl::Enable;
  port->SetState(dcb);
  port->SetTimeouts(timeouts);
  port->Escape(serial::CommFunction::SetDtr);
  port->Escape(serial::CommFunction::ClrRts);
  return port;
}

void RaisePollPriority() { sched::RaiseToHighestPriority(); }

void CloseLinkPort(PortHandle& port) {
  if (!port) {
    return;
  }
  WriteByteByByte(*port, kClosingFrame);
  port->Flush();
  port->Escape(serial::CommFunction::ClrDtr);
  port.reset();
}
