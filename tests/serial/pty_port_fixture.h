// A port of the POSIX backend opened on the slave of a fresh pseudo-terminal pair, with the
// line settings and time-outs that the link test uses.
#pragma once

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <memory>
#include <string>

#include "pty_pair.h"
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
class PtyPortFixture : public Base {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pair_.Ok()) << pair_.Error();
    serial::PortError error;
    port_ = serial::OpenDevicePath(pair_.SlavePath(), error);
    ASSERT_NE(port_, nullptr) << error.osText;
    ASSERT_TRUE(port_->SetState(LinkLine())) << port_->LastErrorText();
    ASSERT_TRUE(port_->SetTimeouts(ReadTimeout(kReadTimeoutMs)));
  }

  testsupport::PtyPair pair_;
  std::unique_ptr<serial::Port> port_;
};

using PtyPortTest = PtyPortFixture<::testing::Test>;
template <typename Param>
using PtyPortParamTest = PtyPortFixture<::testing::TestWithParam<Param>>;

}  // namespace serialtest
