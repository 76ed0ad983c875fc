// The simulator's end on Windows refuses what is no COM port before a byte is written, with
// the serial layer's kind and words, and has no pseudo-terminals.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "endpoint.h"

namespace {

// Drives the simulator's Endpoint on Windows down its refusing paths only. One test asks for a
// pseudo-terminal, and a parameterised test passes each row of a table to OpenDevice. A refusal
// shows as an empty endpoint with an error text, and the table also fixes the error's kind. Texts
// are matched as substrings, so the words around them may change.
TEST(Win32Endpoint, HasNoPseudoTerminals) {
  const sim::EndpointResult opened = sim::Endpoint::OpenPseudoTerminal();
  EXPECT_FALSE(opened.endpoint);
  EXPECT_NE(opened.error.find("no pseudo-terminals"), std::string::npos) << opened.error;
}

struct RefusedCase {
  const char* name;
  const char* device;
  int baud;
  serial::PortErrorKind kind;
  const char* mentions;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusedCase.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class Win32RefusedDevice : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Win32RefusedDevice, SaysWhyAndOfWhatKind) {
  const RefusedCase& c = GetParam();
  const sim::EndpointResult opened =
      sim::Endpoint::OpenDevice(c.device, c.baud, sim::kRegisterLineFormat);
  EXPECT_FALSE(opened.endpoint);
  EXPECT_EQ(opened.kind, c.kind);
  EXPECT_NE(opened.error.find(c.mentions), std::string::npos) << opened.error;
}

// COM199 serves two rows: at 38400 the missing port is reported, at 0 the speed is, so a bad speed
// has to win over a missing port.
INSTANTIATE_TEST_SUITE_P(
    Devices, Win32RefusedDevice,
    ::testing::Values(RefusedCase{"PortThatIsNotThere", "COM199", 38400,
                                  serial::PortErrorKind::NoSuchDevice, "COM199: "},
                      RefusedCase{"DeviceThatIsNoSerialPort", "NUL", 38400,
                                  serial::PortErrorKind::NotSerialLine, "not a serial port"},
                      RefusedCase{"PathInsteadOfAPortName", "C:\\ports\\com1", 38400,
                                  serial::PortErrorKind::BadDeviceName, "not a port name"},
                      RefusedCase{"NoSpeed", "COM199", 0, serial::PortErrorKind::UnsupportedSetting,
                                  "speed 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
