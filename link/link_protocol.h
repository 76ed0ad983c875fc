// The link protocol with the cash register: opening and configuring the port, one poll of the
// register (request, reply, acknowledgement) and the closing sequence.
//
// Every byte goes out with its own write call and comes in with its own read call. Results of
// configuration calls and writes are ignored; for reads only the number of bytes delivered
// decides. Every poll and the closing sequence end within bounded time, whatever the line
// does. Nothing throws.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "com_port.h"
#include "serial_port.h"

namespace linkwire {

enum class TPollOutcome { Ok, PortError, NoReply, BadReply, NoBlockEnd, NoChecksum };

struct TPollResult {
  TPollOutcome Outcome;
  std::string IdText;  // only with Ok; at most six bytes, so it never allocates
};

// The time source of a poll's bounds; tests hand in a clock that they move on themselves.
class TPollClock {
 public:
  using time_point = std::chrono::steady_clock::time_point;
  virtual ~TPollClock() = default;
  virtual time_point Now() = 0;
};

// The machine's monotonic clock.
TPollClock& SteadyPollClock();

// Fills timeouts, opens COM<1 + portIndex> through opener and configures it from the mode
// string "COMn:<speedText>,N,8,2" (serial::OpenComPort), then raises DTR and clears RTS.
// nullptr when the port does not open; nothing is configured then, and the reason is left in
// the opener.
serial::PortHandle OpenLinkPort(serial::PortOpener& opener, int portIndex,
                                std::string_view speedText, serial::COMMTIMEOUTS& timeouts,
                                serial::DCB& dcb);

// Raises the calling thread to the strongest scheduling the OS allows; never lowered again.
// Cheap after the first call on a thread.
void RaisePollPriority();

// How long a data block may bring nothing but discarded 0xFF bytes: the line time of
// kLongestReply bytes at lineSpeed bit/s (kSlowestLinkSpeed when 0) plus one read time-out.
std::chrono::microseconds FillRunTimeLimit(std::uint32_t lineSpeed);

// One poll of register registerNumber (0 to 16) on a line at lineSpeed bit/s. With Ok the
// acknowledgement has been written and IdText holds the first six bytes of the data block
// (fewer for a shorter block, cut at a zero byte). Every read waits at most the read time-out,
// and a reply may come as slowly as that allows. A poll reads at most kLongestReply bytes and
// ends as NoBlockEnd when its block outgrows the reply buffer, or when nothing but 0xFF has
// come for longer than FillRunTimeLimit() (each LF, data byte or CR restarts that count).
TPollResult PollRegister(serial::Port& port, int registerNumber, std::uint32_t lineSpeed,
                         TPollClock& clock = SteadyPollClock());

// Writes the closing sequence, drains the port, clears DTR and closes it; leaves port null.
// Does nothing when port is already null.
void CloseLinkPort(serial::PortHandle& port, TPollClock& clock = SteadyPollClock());

}  // namespace linkwire
