// What the scenarios of both windows start from: a desktop, and a pseudo-terminal whose far
// end the program opens as its port while the test keeps the near end and watches the speed
// the program sets on the line.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "desktop_steps.h"
#include "endpoint.h"
#include "line_speed_probe.h"

namespace e2e {

class OnDesktopWithLine : public OnDesktop {
 protected:
  // Makes the desktop and the line; the near end goes to nearEnd, for the simulator. Call it
  // under ASSERT_NO_FATAL_FAILURE.
  void StartDesktopAndLine(std::optional<sim::Endpoint>& nearEnd) {
    ASSERT_TRUE(MakeDesktop(desktop_));
    sim::EndpointResult opened = sim::Endpoint::OpenPseudoTerminal();
    ASSERT_TRUE(opened.endpoint) << opened.error;
    linePath_ = opened.endpoint->PeerPath();
    speedProbe_.emplace(opened.endpoint->Fd());
    ASSERT_TRUE(speedProbe_->Ok());
    nearEnd.emplace(std::move(*opened.endpoint));
  }

  std::unique_ptr<Desktop> desktop_;
  std::string linePath_;  // the device the program is given as its port
  std::optional<LineSpeedProbe> speedProbe_;
};

}  // namespace e2e
