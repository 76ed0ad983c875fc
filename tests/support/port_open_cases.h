// What the link port and the scale port have in common when they open: the device name made
// from the selected entry of the port list, and the time-out record they are given.
#pragma once

#include <ostream>
#include <string>

#include "serial_port.h"

namespace testsupport {

// "COM" and one character, the digit '1' plus the entry's index; no entry (−1) gives "COM0".
struct PortNameCase {
  int portIndex;
  std::string name;
};

inline std::ostream& operator<<(std::ostream& out, const PortNameCase& c) {
  return out << "entry " << c.portIndex << " -> " << c.name;
}

// Only the read total constant is set, to 150 ms: a read returns as soon as its bytes have
// come, or after 150 ms with what came; writes have no time-out.
inline const serial::COMMTIMEOUTS kReadTotalOnlyTimeouts{.ReadTotalTimeoutConstant = 150};

}  // namespace testsupport
