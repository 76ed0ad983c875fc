// errno values as the serial layer reports them: the OS's words and a kind a caller can act on.
#pragma once

#include <string>
#include <string_view>

#include "serial_port.h"

namespace serial {

// The OS's words for an errno value.
std::string OsErrorText(int error);

// The kind of failure an errno value stands for when a device is opened or used.
PortErrorKind KindOfErrno(int error);

// A PortError for errno value error, its words prefixed by what it concerns ("/dev/ttyS0: ").
PortError ErrnoError(std::string_view subject, int error);

}  // namespace serial
