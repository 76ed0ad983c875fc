// Whether another program could take a serial line now: the Linux program holds its port
// with flock, so a second exclusive lock fails while it does.
#pragma once

#include <string>

namespace e2e {

// True when the device at path opens and takes an exclusive lock at once.
bool PortIsFree(const std::string& path);

}  // namespace e2e
