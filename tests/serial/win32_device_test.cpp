// COM names and port names on Windows: what a mapping may name, and what never opens.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "port_map.h"
#include "system_ports.h"

namespace {

TEST(Win32Devices, EachComNameStandsForThePortOfThatName) {
  const serial::SystemPortOpener opener;
  for (const std::string_view name : {"COM1", "COM2", "COM9"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(opener.Describe(name), name);
  }
}

TEST(Win32Devices, AnAdapterIsShownAsAHighNumberedPort) {
  EXPECT_EQ(serial::ExampleDevice(), "COM12");
}

TEST(Win32Devices, AMappingToAnythingButAPortNameIsRefusedWithoutFallingBack) {
  // Paths, drives and the legacy "COM1:" form would reach files or other devices.
  const std::string mappings[] = {
      "", "C:\\melvik.ini", "C:", "COM1:", "..\\COM3", "\\\\.\\", "dir/COM3", "\\\\.\\C:\\x"};
  for (const std::string& mapping : mappings) {
    SCOPED_TRACE(mapping);
    serial::SystemPortOpener opener;
    opener.Map().SetOverride(2, mapping);
    EXPECT_EQ(opener.Describe("COM2"), mapping);  // shown as written, so the mistake is seen
    EXPECT_EQ(opener.Open("COM2"), nullptr);
    EXPECT_EQ(opener.LastError().kind, serial::PortErrorKind::BadDeviceName);
    EXPECT_NE(opener.LastError().osText.find("not a port name"), std::string::npos)
        << opener.LastError().osText;
    EXPECT_EQ(serial::FindMissingDevice(mapping).value_or(serial::PortError{}).kind,
              serial::PortErrorKind::BadDeviceName);
  }
}

TEST(Win32Devices, APortThatDoesNotExistFailsWithTheSystemsWords) {
  serial::SystemPortOpener opener;
  opener.Map().SetOverride(1, "COM199");
  EXPECT_EQ(opener.Open("COM1"), nullptr);
  EXPECT_EQ(opener.LastError().kind, serial::PortErrorKind::NoSuchDevice);
  ASSERT_TRUE(opener.Problem("COM1"));
  EXPECT_EQ(opener.Problem("COM1")->kind, serial::PortErrorKind::NoSuchDevice);
  const std::string error = opener.LastError().osText;
  EXPECT_EQ(error.rfind("COM199: ", 0), 0u) << error;
  EXPECT_NE(error.find("(2)"), std::string::npos) << error;  // ERROR_FILE_NOT_FOUND
}

TEST(Win32Devices, ADeviceThatIsNoSerialPortIsRefusedAfterOpening) {
  serial::PortError error;
  EXPECT_EQ(serial::OpenDevicePath("NUL", error), nullptr);
  EXPECT_EQ(error.kind, serial::PortErrorKind::NotSerialLine);
  EXPECT_NE(error.osText.find("not a serial port"), std::string::npos) << error.osText;
}

TEST(Win32Devices, APortNameThatIsThereIsNotMissing) {
  // NUL is a device of every Windows; COM199 is on none of ours.
  EXPECT_EQ(serial::FindMissingDevice("NUL"), std::nullopt);
  const auto missing = serial::FindMissingDevice("COM199");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->kind, serial::PortErrorKind::NoSuchDevice);
}

}  // namespace
