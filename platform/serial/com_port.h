// COM names and the port opening that the link and the scale test share.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "serial_port.h"

namespace serial {

// The serial port that a test window holds from its Start to its Stop.
using PortHandle = std::unique_ptr<Port>;

// The COM names that can stand for a device: "COM1" to "COM9".
constexpr int kFirstComPort = 1;
constexpr int kLastComPort = 9;

// Between the device name and the line settings of a mode string: "COM2:38400,N,8,2".
constexpr char kModeSeparator = ':';
constexpr std::size_t kQueueSize = 1024;  // driver input and output queues
// Each read returns with its bytes or after this long; writes have no time-out.
constexpr auto kReadTimeout = std::chrono::milliseconds{150};

// "COM" followed by the digit 1 plus the port index, in 8-bit character arithmetic: index 0
// gives COM1, index 8 gives COM9, and no selection (index -1) gives COM0, which never opens.
std::string ComPortName(int portIndex);

// The number n of a name "COMn" with one digit n from kFirstComPort to kLastComPort, letters
// in either case ("com3" is COM3); nullopt for every other name ("COM0", "COM10", "COM1:").
std::optional<int> ComPortNumber(std::string_view name);

// The opening steps shared by the tests' ports: fills timeouts (a read total constant of
// kReadTimeout, nothing else), opens COM<1 + portIndex> through opener, sets both queues to
// kQueueSize, parses "COMn:<lineSettings>" into dcb (which keeps what the parser leaves, as
// the caller's record carries over between Starts), enables DTR in it, and applies dcb and
// timeouts. The results of the configuration calls are not examined. nullptr when the port
// does not open; nothing is configured then and dcb is left alone.
PortHandle OpenComPort(PortOpener& opener, int portIndex, std::string_view lineSettings,
                       COMMTIMEOUTS& timeouts, DCB& dcb);

}  // namespace serial
