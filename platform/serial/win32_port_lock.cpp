/*
 * Keeps a port to one holder through a named mutex whose mere existence is the lock. Take builds
 * the name with PortLockName and leaves the handle in the caller's PortLock; moving that object
 * hands the handle on, and Release, which the destructor also runs, closes it.
 */
#include "win32_port_lock.h"

#include <utility>

namespace serial {

namespace {

constexpr std::wstring_view kLockPrefix = L"Global\\melvik-";
constexpr std::string_view kDeviceNamespace = "\\\\.\\";

wchar_t AsciiUpper(char c) {
  return static_cast<wchar_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

}  // namespace

std::wstring PortLockName(std::string_view portName) {
  if (portName.starts_with(kDeviceNamespace)) {
    portName.remove_prefix(kDeviceNamespace.size());
  }
  std::wstring name(kLockPrefix);
  for (const char c : portName) {
    name.push_back(AsciiUpper(c));
  }
  return name;
}

PortLock::Outcome PortLock::Take(std::string_view portName, PortLock& lock) {
  const std::wstring name = PortLockName(portName);
  // The mutex exists exactly while some port object holds a handle to it; its ownership is
  // never taken, since a thread may own a mutex twice.
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  const DWORD code = GetLastError();
  if (mutex != nullptr && code == ERROR_ALREADY_EXISTS) {
    // This handle has to go as well: left open, it would keep the mutex in existence after the
    // holder closes its own.
    CloseHandle(mutex);
    return Outcome::Held;
  }
  if (mutex == nullptr) {
    return code == ERROR_ACCESS_DENIED ? Outcome::Held : Outcome::Unavailable;
  }
  // Only a successful take gives up what lock held before; Held and Unavailable leave it as it
  // was.
  lock.Release();
  lock.mutex_ = mutex;
  return Outcome::Taken;
}

PortLock::~PortLock() { Release(); }

PortLock::PortLock(PortLock&& other) noexcept : mutex_(std::exchange(other.mutex_, nullptr)) {}

PortLock& PortLock::operator=(PortLock&& other) noexcept {
  if (this != &other) {
    Release();
    mutex_ = std::exchange(other.mutex_, nullptr);
  }
  return *this;
}

void PortLock::Release() {
  if (mutex_ != nullptr) {
    CloseHandle(mutex_);
    mutex_ = nullptr;
  }
}

}  // namespace serial
