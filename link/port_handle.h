// The serial port that a test window holds from its Start to its Stop, and the COM name it is
// opened by. Shared by the link and the scale protocol.
#pragma once

#include <memory>
#include <string>

#include "serial_port.h"

using PortHandle = std::unique_ptr<serial::Port>;

// "COM" followed by the digit 1 plus the port index, in 8-bit character arithmetic: index 0
// gives COM1, index 8 gives COM9, and no selection (index -1) gives COM0, which never opens.
inline std::string ComPortName(int portIndex) {
  std::string name = "COM";
  name.push_back(static_cast<char>('1' + portIndex));
  return name;
}
