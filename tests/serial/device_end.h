// The device end of a serial line, played by a test: what the port under test writes arrives
// here, and what is sent from here arrives at the port. One implementation per platform: the
// master of a pseudo-terminal on Linux (posix_device_end.cpp); on Windows under Wine a COM
// port that Wine maps to a pseudo-terminal whose master line-bridge holds
// (win32_device_end.cpp).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace serialtest {

// Behaviours of the layer that the line of a platform may be unable to show; a test that
// needs one says why it is skipped, or checks what the line does show.
enum class Behaviour {
  None,
  // A read already waiting when the device vanishes sees it and ends (Wine's reads of a
  // pseudo-terminal that hangs up meanwhile spin until their time-out, and one without a
  // time-out never ends).
  ReadsSeeVanish,
  // With ReadIntervalTimeout and ReadTotalTimeoutMultiplier both MAXDWORD, a read returns as
  // soon as any byte is there (Wine 8 waits out ReadTotalTimeoutConstant instead).
  ReturnsOnAnyByte,
};

// A device of every machine of the platform that opens but is no serial line: /dev/null on
// Linux, NUL on Windows.
std::string DeviceThatIsNoSerialLine();

class DeviceEnd {
 public:
  // A fresh line; check Ok() before use.
  static std::unique_ptr<DeviceEnd> Create();
  virtual ~DeviceEnd() = default;

  virtual bool Ok() const = 0;
  // Why the line could not be made, or empty.
  virtual std::string Error() const = 0;
  // What a [Ports] mapping names to reach the line: the slave's path on Linux, the port name
  // ("COM12") on Windows.
  virtual std::string PortDevice() const = 0;

  // Sends every byte to the port; false if the device is gone or the bytes were not taken.
  virtual bool Send(std::span<const std::uint8_t> bytes) = 0;
  // The bytes the port wrote that arrive within timeout, at most maxBytes; returns early once
  // maxBytes have arrived.
  virtual std::vector<std::uint8_t> Receive(std::size_t maxBytes,
                                            std::chrono::milliseconds timeout) = 0;
  // The device goes away: to the port's holder the line has vanished.
  virtual void Vanish() = 0;

  // Behaviour::None, or the reason this platform's line cannot show the behaviour.
  virtual std::string WhyNot(Behaviour behaviour) const = 0;
};

}  // namespace serialtest
