// Opening a POSIX serial port: the terminal is opened and held by a TerminalDescriptor, and
// its reads are set up before anyone reads.
#include <termios.h>

#include <memory>
#include <string>
#include <utility>

#include "posix_port.h"
#include "termios_settings.h"

namespace serial {

std::unique_ptr<Port> PosixPort::Open(const std::string& path, PortError& error) {
  std::optional<TerminalDescriptor> terminal = TerminalDescriptor::Open(path, error);
  if (!terminal) {
    return nullptr;
  }
  // Reads must tell "nothing yet" from "hung up" even before SetState() has run.
  termios settings{};
  if (tcgetattr(terminal->Fd(), &settings) == 0) {
    settings.c_cc[VMIN] = kReadMinimum;
    settings.c_cc[VTIME] = kReadTime;
    tcsetattr(terminal->Fd(), TCSANOW, &settings);
  }
  return std::unique_ptr<Port>(new PosixPort(std::move(*terminal)));
}

PosixPort::PosixPort(TerminalDescriptor terminal) : terminal_(std::move(terminal)) {}

}  // namespace serial
