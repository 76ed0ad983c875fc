// A scale client on a fresh line (simulator_line.h); the test plays the PC (the scale): it
// reads each request and answers it by hand.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "hand_frames.h"
#include "pc_port.h"
#include "scale_client.h"
#include "simulator_line.h"

namespace simtest {

using namespace std::chrono_literals;

constexpr auto kRequestWait = 2s;
constexpr auto kFinishWait = 5s;

class ScaleClientFixture : public ::testing::Test {
 protected:
  void StartClient(sim::ScaleClientConfig config) {
    // The PC's end is open first, so the client's first request finds a reader.
    SimulatorLine line = OpenSimulatorLine(sim::kScaleDefaultBaud, sim::kScaleLineFormat);
    ASSERT_TRUE(line.endpoint) << line.error;
    pc_ = std::move(line.pc);
    client_ = std::make_unique<sim::ScaleClient>(std::move(*line.endpoint), std::move(config));
    ASSERT_TRUE(client_->Start());
  }

  TimedBytes NextRequest() {
    return pc_->ReadUpTo(testsupport::kWeightRequest.size(), kRequestWait);
  }

  sim::ScaleSummary Finished() {
    EXPECT_TRUE(client_->WaitForSummary([](const auto& s) { return s.finished; }, kFinishWait));
    return client_->Summary();
  }

  std::unique_ptr<PcPort> pc_;
  std::unique_ptr<sim::ScaleClient> client_;
};

}  // namespace simtest
