// Which program holds a device: looked up in /proc, for the reason shown when a port is busy.
#pragma once

#include <sys/types.h>

#include <string>

namespace serial {

// The first other process found with the device open, as "minicom (PID 812)"; empty when
// none is found, or when the processes cannot be read (another user's, without the rights).
std::string DeviceHolder(dev_t device);

}  // namespace serial
