// A port of this platform's backend opened on a fresh line whose device end the test plays,
// with the line settings and time-outs that the link test uses.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "device_end.h"
#include "link_line.h"
#include "serial_port.h"
#include "system_ports.h"

namespace serialtest {

template <typename Base>
class PortFixture : public Base {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_->Ok()) << device_->Error();
    serial::PortError error;
    port_ = serial::OpenDevicePath(device_->PortDevice(), error);
    ASSERT_NE(port_, nullptr) << error.osText;
    ASSERT_TRUE(port_->SetState(LinkLine())) << port_->LastError().osText;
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
