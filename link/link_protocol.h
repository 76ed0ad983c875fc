// The link protocol with the cash register: opening and configuring the port, one poll of the
// register (request, reply, acknowledgement) and the closing sequence.
//
// Every byte goes out with its own write call and comes in with its own read call. Results of
// configuration calls and writes are ignored; for reads only the number of bytes delivered
// decides. Nothing throws.
#pragma once

#include <string>
#include <string_view>

#include "port_handle.h"
#include "serial_port.h"
#include "system_ports.h"

enum class TPollOutcome { Ok, PortError, NoReply, BadReply, NoBlockEnd, NoChecksum };

struct TPollResult {
  TPollOutcome Outcome;
  std::string IdText;  // only with Ok; at most six bytes, so it never allocates
};

// Fills timeouts, opens COM<1 + portIndex> and configures it from the mode string
// "COMn:<speedText>,N,8,2" (dcb keeps what the parser leaves, with DTR enabled), then raises
// DTR and clears RTS. nullptr when the port does not open; nothing is configured then.
PortHandle OpenLinkPort(int portIndex, std::string_view speedText, serial::COMMTIMEOUTS& timeouts,
                        serial::DCB& dcb, serial::PortOpener& opener = serial::SystemPorts());

// Raises the calling thread to the strongest scheduling the OS allows; never lowered again.
void RaisePollPriority();

// One poll of register registerNumber (0 to 16). With Ok the acknowledgement has been written
// and IdText holds the first six bytes of the data block (fewer for a shorter block, cut at a
// zero byte). A poll reads at most a bounded number of bytes, each within the read time-out.
TPollResult PollRegister(serial::Port& port, int registerNumber);

// Writes the closing sequence, drains the port, clears DTR and closes it; leaves port null.
// Does nothing when port is already null.
void CloseLinkPort(PortHandle& port);
