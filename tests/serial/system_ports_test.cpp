// COM names through SystemPortOpener: resolution, descriptions, refusals.
#include "system_ports.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pty_pair.h"

namespace {

using namespace std::chrono_literals;

struct DescribeCase {
  std::string_view name;
  std::string_view device;
};

constexpr DescribeCase kDescribeCases[] = {
    {"COM1", "/dev/ttyS0"},
    {"COM9", "/dev/ttyS8"},
    {"com3", "/dev/ttyS2"},
    {"COM0", ""},
    {"COM10", ""},
    {"LPT1", ""},
    {"", ""},
};

TEST(SystemPortOpener, DescribesTheDeviceOfEachName) {
  const serial::SystemPortOpener opener;
  for (const DescribeCase& c : kDescribeCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(opener.Describe(c.name), c.device);
  }
}

TEST(SystemPortOpener, NamesWithoutADeviceNeverOpen) {
  serial::SystemPortOpener opener;
  for (const std::string_view name : {"COM0", "COM10", "LPT1", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(opener.Open(name), nullptr);
    EXPECT_EQ(opener.LastError().kind, serial::PortErrorKind::NoSuchDevice);
    EXPECT_FALSE(opener.LastErrorText().empty());
  }
}

TEST(SystemPortOpener, AnOverriddenNameOpensItsDevice) {
  testsupport::PtyPair pair;
  ASSERT_TRUE(pair.Ok()) << pair.Error();
  serial::SystemPortOpener opener;
  opener.Map().SetOverride(4, pair.SlavePath());
  EXPECT_EQ(opener.Describe("COM4"), pair.SlavePath());

  auto port = opener.Open("COM4");
  ASSERT_NE(port, nullptr) << opener.LastErrorText();
  serial::DCB dcb;
  ASSERT_TRUE(serial::BuildCommDCB("COM4:9600,N,8,2", dcb));
  ASSERT_TRUE(port->SetState(dcb));
  const std::vector<std::uint8_t> bytes{0x06, 0xFF, 0x13};
  EXPECT_TRUE(port->Write(bytes).ok);
  EXPECT_EQ(pair.ReadFromMaster(bytes.size(), 500ms), bytes);
}

TEST(SystemPortOpener, ARelativeOverrideIsRefusedWithoutFallingBack) {
  serial::SystemPortOpener opener;
  opener.Map().SetOverride(2, "ttyS1");
  EXPECT_EQ(opener.Describe("COM2"), "ttyS1");  // shown as written, so the mistake is seen
  EXPECT_EQ(opener.Open("COM2"), nullptr);
  EXPECT_EQ(opener.LastError().kind, serial::PortErrorKind::NoSuchDevice) << opener.LastErrorText();
}

TEST(SystemPortOpener, ASecondOpenerCannotTakeAHeldPort) {
  testsupport::PtyPair pair;
  ASSERT_TRUE(pair.Ok()) << pair.Error();
  serial::SystemPortOpener linkSide;
  serial::SystemPortOpener otherSide;
  linkSide.Map().SetOverride(1, pair.SlavePath());
  otherSide.Map().SetOverride(3, pair.SlavePath());
  auto held = linkSide.Open("COM1");
  ASSERT_NE(held, nullptr) << linkSide.LastErrorText();
  EXPECT_EQ(otherSide.Open("COM3"), nullptr);
  EXPECT_EQ(otherSide.LastError().kind, serial::PortErrorKind::Busy) << otherSide.LastErrorText();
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
  ASSERT_NE(port, nullptr) << opener.LastErrorText();
  EXPECT_EQ(opener.Problem("COM2"), std::nullopt);

  const serial::PortError gone{serial::PortErrorKind::DeviceGone, "gone", {}};
  opener.Remember("COM2", gone);
  EXPECT_EQ(opener.Problem("COM2"), gone);

  // A failure belongs to the device: mapped elsewhere, the name starts afresh.
  opener.Map().SetOverride(2, "/dev/null");
  EXPECT_EQ(opener.Problem("COM2"), std::nullopt);
}

TEST(SystemPorts, IsOneInstancePerProcess) {
  EXPECT_EQ(&serial::SystemPorts(), &serial::SystemPorts());
}

}  // namespace
