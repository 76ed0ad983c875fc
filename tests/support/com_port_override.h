// The COM port through which the PC's side of a test reaches a pseudo-terminal, and a mapping
// of the machine's port map that lasts as long as the test needs it.
#pragma once

#include <string>

namespace testsupport {

// "COM1", the first entry of the windows' port lists.
inline constexpr int kTestComNumber = 1;
inline constexpr int kTestPortIndex = kTestComNumber - 1;

// For the object's life the machine's port map points a COM number at a device. Every
// override of the map goes with the object, so none leaks into the next test.
class ComPortOverride {
 public:
  explicit ComPortOverride(const std::string& device, int comNumber = kTestComNumber);
  ~ComPortOverride();
  ComPortOverride(const ComPortOverride&) = delete;
  ComPortOverride& operator=(const ComPortOverride&) = delete;
};

}  // namespace testsupport
