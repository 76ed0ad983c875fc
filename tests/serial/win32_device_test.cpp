// COM names and port names on Windows: what a mapping may name, and what never opens.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "system_ports.h"

namespace {

TEST(Win32Devices, EachComNameStandsForThePortOfThatName) {
  const serial::SystemPortOpener opener;
  for (const std::string_view name : {"COM1", "COM2", "COM9"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(opener.Describe(name), name);
  }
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
    EXPECT_NE(opener.LastErrorText().find("not a port name"), std::string::npos)
        << opener.LastErrorText();
  }
}

TEST(Win32Devices, APortThatDoesNotExistFailsWithTheSystemsWords) {
  serial::SystemPortOpener opener;
  opener.Map().SetOverride(1, "COM199");
  EXPECT_EQ(opener.Open("COM1"), nullptr);
  const std::string error = opener.LastErrorText();
  EXPECT_EQ(error.rfind("COM199: ", 0), 0u) << error;
  EXPECT_NE(error.find("(2)"), std::string::npos) << error;  // ERROR_FILE_NOT_FOUND
}

TEST(Win32Devices, ADeviceThatIsNoSerialPortIsRefusedAfterOpening) {
  std::string error;
  EXPECT_EQ(serial::OpenDevicePath("NUL", error), nullptr);
  EXPECT_NE(error.find("not a serial port"), std::string::npos) << error;
}

}  // namespace
