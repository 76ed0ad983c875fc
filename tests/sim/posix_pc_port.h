// The PC's end on Linux: a terminal opened by its path, raw and non-blocking.
#pragma once

#include <memory>
#include <string>

#include "pc_port.h"

namespace simtest {

// nullptr when path does not open.
std::unique_ptr<PcPort> OpenPcPort(const std::string& path);
// Takes over fd, a terminal already opened (a pseudo-terminal's master, say).
std::unique_ptr<PcPort> AdoptPcPort(int fd);

}  // namespace simtest
