// A port of this platform's backend opened on a fresh line whose device end the test plays,
// with the line settings and time-outs that the link test uses.
#pragma once

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "device_end.h"
#include "serial_port.h"
#include "system_ports.h"

namespace serialtest {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kReadTimeoutMs = 150;

inline serial::DCB LinkLine() {
  serial::DCB dcb;
  EXPECT_TRUE(serial::BuildCommDCB("COM1:38400,N,8,2", dcb));
  return dcb;
}

inline serial::COMMTIMEOUTS ReadTimeout(std::uint32_t constantMs) {
  serial::COMMTIMEOUTS timeouts;
  timeouts.ReadTotalTimeoutConstant = constantMs;
  return timeouts;
}

inline std::chrono::milliseconds ProcessCpuTime() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::seconds{now.tv_sec} + std::chrono::nanoseconds{now.tv_nsec});
}

template <typename Base>
class PortFixture : public Base {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_->Ok()) << device_->Error();
    serial::PortError error;
    port_ = serial::OpenDevicePath(device_->PortDevice(), error);
    ASSERT_NE(port_, nullptr) << error.osText;
    ASSERT_TRUE(port_->SetState(LinkLine())) << port_->LastErrorText();
    ASSERT_TRUE(port_->SetTimeouts(ReadTimeout(kReadTimeoutMs)));
  }

  // Whether this platform's line can show the behaviour (see DeviceEnd::WhyNot).
  bool Shows(Behaviour behaviour) const { return device_->WhyNot(behaviour).empty(); }

  std::unique_ptr<DeviceEnd> device_ = DeviceEnd::Create();
  std::unique_ptr<serial::Port> port_;
};

using PortTest = PortFixture<::testing::Test>;
template <typename Param>
using PortParamTest = PortFixture<::testing::TestWithParam<Param>>;

}  // namespace serialtest
