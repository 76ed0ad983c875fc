// A port of the POSIX backend opened on the slave of a fresh pseudo-terminal pair, with the
// line settings and time-outs that the link test uses.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "link_line.h"
#include "pty_pair.h"
#include "serial_port.h"
#include "system_ports.h"

namespace serialtest {

template <typename Base>
class PtyPortFixture : public Base {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pair_.Ok()) << pair_.Error();
    serial::PortError error;
    port_ = serial::OpenDevicePath(pair_.SlavePath(), error);
    ASSERT_NE(port_, nullptr) << error.osText;
    ASSERT_TRUE(port_->SetState(LinkLine())) << port_->LastError().osText;
    ASSERT_TRUE(port_->SetTimeouts(ReadTimeout(kReadTimeoutMs)));
  }

  testsupport::PtyPair pair_;
  std::unique_ptr<serial::Port> port_;
};

using PtyPortTest = PtyPortFixture<::testing::Test>;
template <typename Param>
using PtyPortParamTest = PtyPortFixture<::testing::TestWithParam<Param>>;

}  // namespace serialtest
