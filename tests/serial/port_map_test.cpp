#include "port_map.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using serial::PortMap;

struct ResolveCase {
  std::string_view name;
  std::optional<std::string> path;
};

const ResolveCase kDefaultCases[] = {
    {"COM1", "/dev/ttyS0"},       {"COM2", "/dev/ttyS1"}, {"COM8", "/dev/ttyS7"},
    {"COM9", "/dev/ttyS8"},       {"COM0", std::nullopt},  // no entry selected: never a device
    {"COM10", std::nullopt},      {"COM", std::nullopt},  {"", std::nullopt},
    {"LPT1", std::nullopt},       {"COMA", std::nullopt}, {"COM1:", std::nullopt},
    {"/dev/ttyS0", std::nullopt}, {"com2", "/dev/ttyS1"}, {"Com8", "/dev/ttyS7"},
};

TEST(PortMap, DefaultsToTtySWithTheNumberLessOne) {
  const PortMap map;
  for (const ResolveCase& c : kDefaultCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(map.Resolve(c.name), c.path);
  }
}

TEST(PortMap, OverridesReplaceTheDefaultAndAreKeptAsWritten) {
  PortMap map;
  map.SetOverride(1, "/dev/ttyUSB0");
  map.SetOverride(9, "/dev/serial/by-id/usb-FTDI-if00");
  map.SetOverride(3, "ttyS0");  // relative: kept, refused only when opened
  EXPECT_EQ(map.Resolve("COM1"), "/dev/ttyUSB0");
  EXPECT_EQ(map.Resolve("COM9"), "/dev/serial/by-id/usb-FTDI-if00");
  EXPECT_EQ(map.Resolve("COM3"), "ttyS0");
  EXPECT_EQ(map.Resolve("COM2"), "/dev/ttyS1");

  map.ClearOverrides();
  EXPECT_EQ(map.Resolve("COM1"), "/dev/ttyS0");
  EXPECT_EQ(map.Resolve("COM3"), "/dev/ttyS2");
}

TEST(PortMap, OverridesOutsideOneToNineAreIgnored) {
  PortMap map;
  map.SetOverride(0, "/dev/pts/0");
  map.SetOverride(10, "/dev/pts/1");
  map.SetOverride(-1, "/dev/pts/2");
  EXPECT_EQ(map.Resolve("COM0"), std::nullopt);
  EXPECT_EQ(map.Resolve("COM10"), std::nullopt);
  EXPECT_EQ(map.Resolve("COM1"), "/dev/ttyS0");
}

}  // namespace
