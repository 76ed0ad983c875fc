/*
 * Checks how PortMap turns a COM name into a device: first the defaults over a table of names,
 * then overrides that are set and cleared, then override numbers out of range. Expected defaults
 * come from DefaultDevice, so the tests do not depend on the device names of one platform.
 */
#include "port_map.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using serial::DefaultDevice;
using serial::PortMap;

struct ResolveCase {
  std::string_view name;
  std::optional<int> number;  // the port whose default device the name resolves to
};

// Only COM and a single digit from 1 to 9 match, in upper or lower case. Anything after the digit
// is refused, so a colon as in a mode string has to be cut off first.
const ResolveCase kDefaultCases[] = {
    {"COM1", 1},
    {"COM2", 2},
    {"COM8", 8},
    {"COM9", 9},
    {"COM0", std::nullopt},  // no entry selected: never a device
    {"COM10", std::nullopt},
    {"COM", std::nullopt},
    {"", std::nullopt},
    {"LPT1", std::nullopt},
    {"COMA", std::nullopt},
    {"COM1:", std::nullopt},
    {"/dev/ttyS0", std::nullopt},
    {"com2", 2},
    {"Com8", 8},
};

TEST(PortMap, ResolvesOnlyComOneToNineToTheirDefaultDevices) {
  const PortMap map;
  for (const ResolveCase& c : kDefaultCases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> expected =
        c.number ? std::optional(DefaultDevice(*c.number)) : std::nullopt;
    EXPECT_EQ(map.Resolve(c.name), expected);
  }
}

TEST(PortMap, OverridesReplaceTheDefaultAndAreKeptAsWritten) {
  PortMap map;
  map.SetOverride(1, "/dev/ttyUSB0");
  // An override that looks like a COM name is returned as it is and not looked up in the map
  // again.
  map.SetOverride(9, "COM12");
  map.SetOverride(3, "ttyS0");  // relative: kept, refused only when opened
  EXPECT_EQ(map.Resolve("COM1"), "/dev/ttyUSB0");
  EXPECT_EQ(map.Resolve("COM9"), "COM12");
  EXPECT_EQ(map.Resolve("COM3"), "ttyS0");
  EXPECT_EQ(map.Resolve("COM2"), DefaultDevice(2));

  map.ClearOverrides();
  EXPECT_EQ(map.Resolve("COM1"), DefaultDevice(1));
  EXPECT_EQ(map.Resolve("COM3"), DefaultDevice(3));
}

TEST(PortMap, OverridesOutsideOneToNineAreIgnored) {
  PortMap map;
  map.SetOverride(0, "/dev/pts/0");
  map.SetOverride(10, "/dev/pts/1");
  map.SetOverride(-1, "/dev/pts/2");
  EXPECT_EQ(map.Resolve("COM0"), std::nullopt);
  EXPECT_EQ(map.Resolve("COM10"), std::nullopt);
  // A number out of range must not be moved to the nearest valid entry either.
  EXPECT_EQ(map.Resolve("COM1"), DefaultDevice(1));
}

}  // namespace
