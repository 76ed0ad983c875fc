// Windows error codes as the serial layer reports them: the system's words and a kind a
// caller can act on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "serial_port.h"

namespace serial {

// FormatMessage's text for code, in UTF-8 like the rest of the program's text, without the
// trailing line break, followed by the code itself: "The system cannot find the file
// specified. (2)". A code without a text gives "error 2".
std::string WindowsErrorText(std::uint32_t code);

// The kind of a failed CreateFileA on a port. A port that another program holds answers
// ERROR_ACCESS_DENIED, so that code means Busy here.
PortErrorKind KindOfOpenError(std::uint32_t code);

// Whether a failed call on an open port says that its device has gone: a USB adapter pulled
// out, or a line whose far end has hung up.
bool MeansDeviceGone(std::uint32_t code);

// A PortError for code, its words prefixed by what it concerns ("COM12: ", "ReadFile: ").
PortError WindowsError(std::string_view subject, PortErrorKind kind, std::uint32_t code);

}  // namespace serial
