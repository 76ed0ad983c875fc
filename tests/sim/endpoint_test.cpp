#include "endpoint.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "posix_pc_port.h"
#include "register_fixture.h"
#include "termios2_speed.h"

namespace {

using namespace simtest;

TEST(PseudoTerminalEndpoint, GivesATerminalSlavePath) {
  auto opened = sim::Endpoint::OpenPseudoTerminal();
  ASSERT_TRUE(opened.endpoint) << opened.error;
  struct stat info {};
  ASSERT_EQ(::stat(opened.endpoint->PeerPath().c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_TRUE(opened.endpoint->IsPseudoTerminal());
}

TEST(PseudoTerminalEndpoint, ReadsWouldBlockWhileNoPcHoldsTheSlave) {
  auto opened = sim::Endpoint::OpenPseudoTerminal();
  ASSERT_TRUE(opened.endpoint) << opened.error;
  std::array<std::uint8_t, 8> buffer{};
  EXPECT_EQ(opened.endpoint->Read(buffer).status, sim::IoStatus::WouldBlock);
}

struct DiscardCase {
  const char* name;
  std::size_t pcReadsFirst;  // of the eight bytes the simulator wrote
};

// ctest lists the case by its name.
void PrintTo(const DiscardCase& c, std::ostream* os) { *os << c.name; }

class DiscardUnreadTest : public ::testing::TestWithParam<DiscardCase> {};

// What the PC left unread goes, and only that: what it had read stays read.
TEST_P(DiscardUnreadTest, DropsWhatThePcHasNotRead) {
  const DiscardCase& c = GetParam();
  const Bytes written = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
  auto opened = sim::Endpoint::OpenPseudoTerminal();
  ASSERT_TRUE(opened.endpoint) << opened.error;
  auto pc = OpenPcPort(opened.endpoint->PeerPath());
  ASSERT_TRUE(pc);
  ASSERT_EQ(opened.endpoint->Write(written).count, written.size());
  ASSERT_TRUE(pc->WaitReadable(kReadLimit));
  if (c.pcReadsFirst > 0) {
    const Bytes read = pc->ReadUpTo(c.pcReadsFirst, kReadLimit).bytes;
    ASSERT_EQ(read, Bytes(written.begin(), written.begin() + c.pcReadsFirst));
  }

  EXPECT_EQ(opened.endpoint->DiscardUnreadByPeer(), written.size() - c.pcReadsFirst);
  EXPECT_TRUE(pc->ReadUpTo(1, kQuiet).bytes.empty());
  // The line still works both ways.
  const Bytes next = {0x00, 0x00, 0x02};
  ASSERT_EQ(opened.endpoint->Write(next).count, next.size());
  EXPECT_EQ(pc->ReadUpTo(next.size(), kReadLimit).bytes, next);
}

INSTANTIATE_TEST_SUITE_P(PcReads, DiscardUnreadTest,
                         ::testing::Values(DiscardCase{"Nothing", 0}, DiscardCase{"ThreeBytes", 3},
                                           DiscardCase{"Everything", 8}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedDeviceCase {
  const char* name;
  std::string path;
  int baud;
  serial::PortErrorKind kind;
};

// ctest lists the case by its name instead of its bytes.
void PrintTo(const RefusedDeviceCase& c, std::ostream* os) { *os << c.name; }

class RefusedDeviceTest : public ::testing::TestWithParam<RefusedDeviceCase> {};

TEST_P(RefusedDeviceTest, ReportsWhyItDidNotOpen) {
  const RefusedDeviceCase& c = GetParam();
  const auto opened = sim::Endpoint::OpenDevice(c.path, c.baud, sim::kRegisterLineFormat);
  EXPECT_FALSE(opened.endpoint);
  EXPECT_EQ(opened.kind, c.kind) << opened.error;
  EXPECT_FALSE(opened.error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Devices, RefusedDeviceTest,
    ::testing::Values(
        RefusedDeviceCase{"NotATerminal", "/dev/null", 38400, serial::PortErrorKind::NotSerialLine},
        RefusedDeviceCase{"ControllingTerminal", "/dev/tty", 38400,
                          serial::PortErrorKind::NotSerialLine},
        RefusedDeviceCase{"Missing", "/nonexistent/ttyS99", 38400,
                          serial::PortErrorKind::NoSuchDevice},
        RefusedDeviceCase{"NoSpeed", "/dev/null", 0, serial::PortErrorKind::UnsupportedSetting}),
    [](const auto& info) { return std::string(info.param.name); });

// A device endpoint on the slave of a pair that the test opened itself: the test holds the
// master, as the PC's port would sit at the far end of a null-modem cable.
class DeviceEndpoint : public ::testing::Test {
 protected:
  void SetUp() override {
    int master = -1;
    int slave = -1;
    std::array<char, 128> name{};
    ASSERT_EQ(::openpty(&master, &slave, name.data(), nullptr, nullptr), 0);
    ::close(slave);
    pc_ = AdoptPcPort(master);
    ASSERT_EQ(::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK), 0);
    devicePath_ = name.data();
  }

  std::unique_ptr<PcPort> pc_;
  std::string devicePath_;
};

TEST_F(DeviceEndpoint, AnswersAcrossTheLoopback) {
  auto opened = sim::Endpoint::OpenDevice(devicePath_, 9600, sim::kRegisterLineFormat);
  ASSERT_TRUE(opened.endpoint) << opened.error;
  EXPECT_FALSE(opened.endpoint->IsPseudoTerminal());
  termios applied{};
  ASSERT_EQ(::tcgetattr(opened.endpoint->Fd(), &applied), 0);
  EXPECT_EQ(::cfgetospeed(&applied), B9600);
  EXPECT_NE(applied.c_cflag & CSTOPB, 0u);

  sim::RegisterSimulator device(std::move(*opened.endpoint), {});
  ASSERT_TRUE(device.Start());
  ASSERT_TRUE(pc_->Write(RequestFrame(3), true));
  EXPECT_EQ(pc_->ReadUpTo(10, kReadLimit).bytes,
            (Bytes{0x0A, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x0D, 0x35, 0x01}));
}

// Speeds without a B constant go through termios2, as on the PC's side.
TEST_F(DeviceEndpoint, TakesASpeedWithoutAStandardSetting) {
  auto opened = sim::Endpoint::OpenDevice(devicePath_, 14400, sim::kRegisterLineFormat);
  ASSERT_TRUE(opened.endpoint) << opened.error;
  std::uint32_t speed = 0;
  ASSERT_TRUE(serial::termios2::ReadOutputSpeed(opened.endpoint->Fd(), speed));
  EXPECT_EQ(speed, 14400u);
}

// The device is held as the PC's port holds its own: a second holder is refused as busy, and
// the flags go with the endpoint.
TEST_F(DeviceEndpoint, HoldsTheDeviceExclusivelyUntilItGoes) {
  {
    auto opened = sim::Endpoint::OpenDevice(devicePath_, 9600, sim::kRegisterLineFormat);
    ASSERT_TRUE(opened.endpoint) << opened.error;
    const auto second = sim::Endpoint::OpenDevice(devicePath_, 9600, sim::kRegisterLineFormat);
    EXPECT_FALSE(second.endpoint);
    EXPECT_EQ(second.kind, serial::PortErrorKind::Busy) << second.error;
  }
  auto again = sim::Endpoint::OpenDevice(devicePath_, 9600, sim::kRegisterLineFormat);
  EXPECT_TRUE(again.endpoint) << again.error;
}

// On a real line the receiver is at the far end: nothing of the PC's can be dropped from here.
TEST_F(DeviceEndpoint, DiscardsNothingOfThePcs) {
  auto opened = sim::Endpoint::OpenDevice(devicePath_, 4800, sim::kScaleLineFormat);
  ASSERT_TRUE(opened.endpoint) << opened.error;
  ASSERT_EQ(opened.endpoint->Write(kWeightRequest).count, kWeightRequest.size());
  ASSERT_TRUE(pc_->WaitReadable(kReadLimit));
  EXPECT_EQ(opened.endpoint->DiscardUnreadByPeer(), 0u);
  EXPECT_EQ(pc_->ReadUpTo(kWeightRequest.size(), kReadLimit).bytes, kWeightRequest);
}

}  // namespace
