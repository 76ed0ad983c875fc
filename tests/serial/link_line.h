// The line settings and time-outs that the link test uses, and the clocks the port tests read.
#pragma once

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cstdint>

#include "serial_port.h"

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

}  // namespace serialtest
