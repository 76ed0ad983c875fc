// COM names and device paths on POSIX: the default devices, mappings that never open, and
// the failures the opener keeps for each name.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "port_map.h"
#include "pty_pair.h"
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
    {"com3", "/dev/ttyS2"},
};

TEST(PosixDevices, EachComNameStandsForTheTtySOfTheNumberLessOne) {
  const serial::SystemPortOpener opener;
  for (const DescribeCase& c : kDescribeCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(opener.Describe(c.name), c.device);
  }
}

TEST(PosixDevices, AnAdapterIsShownAsATtyUsbDevice) {
  EXPECT_EQ(serial::ExampleDevice(), "/dev/ttyUSB0");
}

TEST(PosixDevices, ARelativeMappingIsRefusedWithoutFallingBack) {
  serial::SystemPortOpener opener;
  opener.Map().SetOverride(2, "ttyS1");
  EXPECT_EQ(opener.Describe("COM2"), "ttyS1");  // shown as written, so the mistake is seen
  EXPECT_EQ(opener.Open("COM2"), nullptr);
  EXPECT_EQ(opener.LastError().kind, serial::PortErrorKind::BadDeviceName)
      << opener.LastError().osText;
  EXPECT_NE(opener.LastError().osText.find("absolute"), std::string::npos)
      << opener.LastError().osText;
}

TEST(SystemPortOpener, KeepsTheFailureOfEachNameUntilItOpens) {
  testsupport::PtyPair pair;
  ASSERT_TRUE(pair.Ok()) << pair.Error();
  serial::SystemPortOpener opener;
  opener.Map().SetOverride(1, "/nonexistent/ttyUSB0");
  opener.Map().SetOverride(2, "/dev/null");
  opener.Map().SetOverride(3, pair.SlavePath());

  // Before any open: only the device that is not there is marked.
  ASSERT_TRUE(opener.Problem("COM1"));
  EXPECT_EQ(opener.Problem("COM1")->kind, serial::PortErrorKind::NoSuchDevice);
  EXPECT_EQ(opener.Problem("COM2"), std::nullopt);
  EXPECT_EQ(opener.Problem("COM3"), std::nullopt);
  EXPECT_EQ(opener.Problem("COM0"), std::nullopt);

  EXPECT_EQ(opener.Open("COM2"), nullptr);
  EXPECT_EQ(opener.Open("COM1"), nullptr);  // the last failure does not replace COM2's
  ASSERT_TRUE(opener.Problem("COM2"));
  EXPECT_EQ(opener.Problem("COM2")->kind, serial::PortErrorKind::NotSerialLine);
  EXPECT_EQ(opener.LastError().kind, serial::PortErrorKind::NoSuchDevice);

  opener.Map().SetOverride(2, pair.SlavePath());
  auto port = opener.Open("COM2");
  ASSERT_NE(port, nullptr) << opener.LastError().osText;
  EXPECT_EQ(opener.Problem("COM2"), std::nullopt);

  const serial::PortError gone{serial::PortErrorKind::DeviceGone, "gone", {}};
  opener.Remember("COM2", gone);
  EXPECT_EQ(opener.Problem("COM2"), gone);

  // A failure belongs to the device: mapped elsewhere, the name starts afresh.
  opener.Map().SetOverride(2, "/dev/null");
  EXPECT_EQ(opener.Problem("COM2"), std::nullopt);
}

}  // namespace
