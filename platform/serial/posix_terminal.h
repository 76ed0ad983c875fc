// A terminal device opened for use as a serial line, held exclusively: the open that the
// port of the tests and the simulator's device end share.
#pragma once

#include <sys/types.h>

#include <optional>
#include <span>
#include <string>

#include "serial_port.h"

namespace serial {

// True for the devices that are terminals but no serial line, which a port must never open
// however it is reached (a symlink resolves to its target's number): the controlling
// terminal /dev/tty, /dev/console, the pseudo-terminal masters (/dev/ptmx and the BSD
// masters) and the virtual consoles /dev/tty0 ... /dev/tty63; and any device of ownTerminals,
// the terminals that the program's own standard streams are attached to.
bool IsRefusedTerminal(dev_t device, std::span<const dev_t> ownTerminals);

class TerminalDescriptor {
 public:
  // Opens path for reading and writing, non-blocking, without making it the controlling
  // terminal, and only if it is a terminal that IsRefusedTerminal() lets through. Then takes
  // it exclusively: a non-blocking flock (which holds for root too), and the terminal's
  // exclusive flag, which must not be set already (root passes an exclusive terminal's
  // open, so the flag is read back: set means another program holds the port). nullopt on
  // failure, with the reason in error; nothing has been written and no flag of another
  // program's has been touched then.
  static std::optional<TerminalDescriptor> Open(const std::string& path, PortError& error);

  // Takes over fd without locks or flags, for a terminal opened another way.
  static TerminalDescriptor Adopt(int fd);

  // Undoes what Open() did: clears the exclusive flag if this descriptor set it, unlocks,
  // closes.
  ~TerminalDescriptor();
  TerminalDescriptor(TerminalDescriptor&& other) noexcept;
  TerminalDescriptor& operator=(TerminalDescriptor&& other) noexcept;
  TerminalDescriptor(const TerminalDescriptor&) = delete;
  TerminalDescriptor& operator=(const TerminalDescriptor&) = delete;

  int Fd() const { return fd_; }

 private:
  TerminalDescriptor() = default;
  void Close();

  int fd_ = -1;
  bool locked_ = false;
  bool exclusiveSet_ = false;
};

}  // namespace serial
