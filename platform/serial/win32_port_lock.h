// The lock that keeps a second copy of the program off a COM port that one copy holds: a named
// mutex per port, held from the open to the close. Windows refuses a second handle to a port
// opened with share mode 0, but Wine and some virtual COM drivers let it in.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace serial {

// The mutex name for a port: the global namespace, since a COM port belongs to the machine
// and not to one user's session, then the port's name without the device namespace prefix,
// in capitals: "COM3", "com3" and "\\.\COM3" all give "Global\melvik-COM3".
std::wstring PortLockName(std::string_view portName);

class PortLock {
 public:
  enum class Outcome { Taken, Held, Unavailable };

  // Takes the lock of portName. Held: another holder has it (in this process or another,
  // also one of another user, whose mutex this user may not open). Unavailable: the system
  // made no mutex; the port is then opened without the lock.
  static Outcome Take(std::string_view portName, PortLock& lock);

  PortLock() = default;
  ~PortLock();
  PortLock(PortLock&& other) noexcept;
  PortLock& operator=(PortLock&& other) noexcept;
  PortLock(const PortLock&) = delete;
  PortLock& operator=(const PortLock&) = delete;

 private:
  void Release();

  HANDLE mutex_ = nullptr;
};

}  // namespace serial
