/*
 * Runs the real link and scale exchanges through a TimedPort wrapped around a scripted port, then
 * checks the recorded times and frames. The test shares the scripted line with the port, so it can
 * still read the written bytes after the port has been handed over. BeginExchange comes before
 * each exchange and clears the times of the previous one.
 */
#include "timed_port.h"

#include <gtest/gtest.h>

#include <memory>

#include "hand_frames.h"
#include "link_protocol.h"
#include "scale_protocol.h"
#include "scripted_port.h"

namespace {

using testsupport::Bytes;
using testsupport::LineStep;

TEST(TimedPort, ALinkPollGivesTheRequestsEndThenTheRepliesEnd) {
  auto line = std::make_shared<testsupport::ScriptedLine>();
  line->Add(LineStep::Bytes({0x0A, 0x31, 0x0D, 0x00, 0x00}));
  // Declared before the port that gets its address, so it is destroyed after the port.
  std::vector<cli::WireFrame> frames;
  cli::TimedPort port(std::make_unique<testsupport::ScriptedPort>(line), &frames);
  port.BeginExchange();
  EXPECT_EQ(linkwire::PollRegister(port, 1, 38400).Outcome, linkwire::TPollOutcome::Ok);

  const cli::ExchangeTimes& times = port.Times();
  // The times are optional, so they must be present before they are dereferenced. The comparisons
  // allow equality because two clock readings can coincide.
  ASSERT_TRUE(times.writesBeforeInputEnd && times.lastInput && times.lastOutput);
  EXPECT_LE(*times.writesBeforeInputEnd, *times.lastInput);
  EXPECT_LE(*times.lastInput, *times.lastOutput) << "the acknowledgement goes out last";
  ASSERT_EQ(frames.size(), 3U);
  EXPECT_EQ(frames[0].bytes, testsupport::RequestFrame(1));
  EXPECT_EQ(frames[1].bytes, Bytes({0x0A, 0x31, 0x0D, 0x00, 0x00}));
  EXPECT_EQ(frames[2].bytes, testsupport::kAcknowledgement);
  EXPECT_EQ(line->WrittenBytes(),
            testsupport::Join({testsupport::RequestFrame(1), testsupport::kAcknowledgement}))
      << "every byte passes through";
}

TEST(TimedPort, AScalePassGivesTheRequestsEndThenTheReplysEnd) {
  auto line = std::make_shared<testsupport::ScriptedLine>();
  line->Add(LineStep::Bytes(testsupport::kWeightRequest));
  cli::TimedPort port(std::make_unique<testsupport::ScriptedPort>(line), nullptr);
  scalewire::TRequestBuffer request{};
  port.BeginExchange();
  EXPECT_EQ(scalewire::ServeScalePass(port, request, "012,500", {}),
            scalewire::TScalePassOutcome::Answered);
  const cli::ExchangeTimes& times = port.Times();
  ASSERT_TRUE(times.inputBeforeWritesEnd && times.lastOutput);
  EXPECT_LE(*times.inputBeforeWritesEnd, *times.lastOutput);
  // The roles are reversed here: the request comes in and the reply goes out, so no write precedes
  // the input.
  EXPECT_FALSE(times.writesBeforeInputEnd) << "nothing went out before the request";
  EXPECT_EQ(line->WrittenBytes(), testsupport::kReplyFor012500);
}

TEST(TimedPort, ANewExchangeForgetsTheTimesOfTheLast) {
  // With no scripted reply the poll still writes its request, which is enough to set a time that
  // the next BeginExchange must clear.
  auto line = std::make_shared<testsupport::ScriptedLine>();
  cli::TimedPort port(std::make_unique<testsupport::ScriptedPort>(line), nullptr);
  port.BeginExchange();
  linkwire::PollRegister(port, 1, 38400);
  EXPECT_TRUE(port.Times().writesBeforeInputEnd);
  port.BeginExchange();
  EXPECT_FALSE(port.Times().writesBeforeInputEnd);
  EXPECT_FALSE(port.Times().lastInput);
}

}  // namespace
