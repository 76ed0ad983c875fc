// The name of a port's lock: one name for every way of writing the same port, none shared
// by two ports, and a second taking refused while the first is held.
#include "win32_port_lock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using serial::PortLock;
using serial::PortLockName;

TEST(PortLockName, IsTheSameForEverySpellingOfAPort) {
  const std::wstring expected = L"Global\\melvik-COM3";
  for (const char* spelling : {"COM3", "com3", "Com3", "\\\\.\\COM3", "\\\\.\\com3"}) {
    SCOPED_TRACE(spelling);
    EXPECT_EQ(PortLockName(spelling), expected);
  }
}

TEST(PortLockName, DiffersBetweenPorts) {
  EXPECT_NE(PortLockName("COM1"), PortLockName("COM12"));
  EXPECT_NE(PortLockName("COM12"), PortLockName("COM21"));
}

TEST(PortLock, IsRefusedWhileHeldAndFreeAgainOnceReleased) {
  PortLock first;
  ASSERT_EQ(PortLock::Take("COM7", first), PortLock::Outcome::Taken);
  PortLock second;
  EXPECT_EQ(PortLock::Take("\\\\.\\com7", second), PortLock::Outcome::Held);
  EXPECT_EQ(PortLock::Take("COM8", second), PortLock::Outcome::Taken);

  first = PortLock{};
  PortLock third;
  EXPECT_EQ(PortLock::Take("COM7", third), PortLock::Outcome::Taken);
}

}  // namespace
