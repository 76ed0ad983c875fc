// A register simulator on a fresh pseudo-terminal, with the PC's end open on its slave.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "hand_frames.h"
#include "pc_port.h"
#include "register_simulator.h"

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
  void StartRegister(sim::RegisterConfig config) {
    auto opened = sim::Endpoint::OpenPseudoTerminal();
    ASSERT_TRUE(opened.endpoint) << opened.error;
    register_ =
        std::make_unique<sim::RegisterSimulator>(std::move(*opened.endpoint), std::move(config));
    ASSERT_TRUE(register_->Start());
    pc_ = PcPort::Open(register_->PeerPath());
    ASSERT_TRUE(pc_) << register_->PeerPath();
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
  std::optional<PcPort> pc_;
};

}  // namespace simtest
