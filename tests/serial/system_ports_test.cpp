// COM names through SystemPortOpener: the names that never open, on every platform.
#include "system_ports.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(SystemPortOpener, NamesWithoutADeviceNeverOpen) {
  serial::SystemPortOpener opener;
  for (const std::string_view name : {"COM0", "COM10", "LPT1", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(opener.Describe(name), "");
    EXPECT_EQ(opener.Open(name), nullptr);
    EXPECT_EQ(opener.LastError().kind, serial::PortErrorKind::NoSuchDevice);
    EXPECT_FALSE(opener.LastError().osText.empty());
  }
}

TEST(SystemPorts, IsOneInstancePerProcess) {
  EXPECT_EQ(&serial::SystemPorts(), &serial::SystemPorts());
}

}  // namespace
