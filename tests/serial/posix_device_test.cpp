// COM names and device paths on POSIX: the default devices, and mappings that never open.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "system_ports.h"

namespace {

struct DescribeCase {
  std::string_view name;
  std::string_view device;
};

constexpr DescribeCase kDescribeCases[] = {
    {"COM1", "/dev/ttyS0"},
    {"COM2", "/dev/ttyS1"},
    {"COM9", "/dev/ttyS8"},
};

TEST(PosixDevices, EachComNameStandsForTheTtySOfTheNumberLessOne) {
  const serial::SystemPortOpener opener;
  for (const DescribeCase& c : kDescribeCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(opener.Describe(c.name), c.device);
  }
}

TEST(PosixDevices, ARelativeMappingIsRefusedWithoutFallingBack) {
  serial::SystemPortOpener opener;
  opener.Map().SetOverride(2, "ttyS1");
  EXPECT_EQ(opener.Describe("COM2"), "ttyS1");  // shown as written, so the mistake is seen
  EXPECT_EQ(opener.Open("COM2"), nullptr);
  EXPECT_NE(opener.LastErrorText().find("absolute"), std::string::npos) << opener.LastErrorText();
}

}  // namespace
