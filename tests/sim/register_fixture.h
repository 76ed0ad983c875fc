// A register simulator on a fresh line (simulator_line.h), with the PC's end open.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "hand_frames.h"
#include "pc_port.h"
#include "register_simulator.h"
#include "simulator_line.h"

namespace simtest {

using namespace std::chrono_literals;
using testsupport::Bytes;
using testsupport::Join;
using testsupport::kAcknowledgement;
using testsupport::kClosingSequence;
using testsupport::kReplyFor123456;
using testsupport::kWeightRequest;
using testsupport::Repeat;
using testsupport::RequestFrame;

// Long enough for any reply of the tests to have come out completely.
constexpr auto kQuiet = 150ms;
constexpr auto kReadLimit = 5s;
constexpr auto kSummaryWait = 2s;

class RegisterFixture : public ::testing::Test {
 protected:
  // A second call replaces the line: the last one goes first, as under Wine only one line at
  // a time has the port.
  void StartRegister(sim::RegisterConfig config) {
    register_.reset();
    pc_.reset();
    SimulatorLine line = OpenSimulatorLine(sim::kRegisterDefaultBaud, sim::kRegisterLineFormat);
    ASSERT_TRUE(line.endpoint) << line.error;
    register_ =
        std::make_unique<sim::RegisterSimulator>(std::move(*line.endpoint), std::move(config));
    ASSERT_TRUE(register_->Start());
    pc_ = std::move(line.pc);
  }

  // Writes a request frame one byte per call, as the link test does, and collects the reply.
  Bytes Poll(int number, std::chrono::milliseconds quiet = kQuiet) {
    EXPECT_TRUE(pc_->Write(RequestFrame(number), true));
    return pc_->ReadUntilQuiet(quiet, kReadLimit).bytes;
  }

  bool WaitFor(const std::function<bool(const sim::RegisterSummary&)>& predicate) {
    return register_->WaitForSummary(predicate, kSummaryWait);
  }

  std::unique_ptr<sim::RegisterSimulator> register_;
  std::unique_ptr<PcPort> pc_;
};

}  // namespace simtest
