// The poll tables run over the scripted port.
#include <gtest/gtest.h>

#include "case_name.h"
#include "link_poll_cases.h"

namespace linktest {
namespace {

using testsupport::ScriptedPort;

// Each test loads a line script into a ScriptedPort, runs PollRegister on it and compares the
// outcome, the id text and the calls the port recorded. The script must be in place before the
// poll starts. Every case builds its own port, so unread bytes pass from poll to poll only inside
// a sequence case. This helper holds reads and writes to one byte per call; its ASSERTs leave the
// helper, not the test that called it.
void ExpectOneByteCalls(const testsupport::ScriptedLine& line) {
  for (std::size_t size : line.ReadSizes()) {
    ASSERT_EQ(size, 1U) << "every byte is read by a call of its own";
  }
  for (const Bytes& call : line.WriteCalls()) {
    ASSERT_EQ(call.size(), 1U) << "every byte is written by a call of its own";
  }
}

class PollOverScriptedPort : public testing::TestWithParam<PollCase> {};

TEST_P(PollOverScriptedPort, EndsAsDescribed) {
  const PollCase& c = GetParam();
  ScriptedPort port;
  port.Line().Add(c.reply);

  const TPollResult result = PollRegister(port, 1, kLinkSpeed);

  EXPECT_EQ(result.Outcome, c.outcome);
  EXPECT_EQ(result.IdText, c.idText);
  EXPECT_EQ(port.Line().WrittenBytes(), c.wire);
  // The read count shows where the poll gave up, which the outcome alone does not: NoBlockEnd
  // comes after 1 + 100 reads on endless 0x39, but after 1 + 1001 on endless 0xFF.
  EXPECT_EQ(port.Line().ReadCount(), c.reads);
  ExpectOneByteCalls(port.Line());
}

INSTANTIATE_TEST_SUITE_P(Link, PollOverScriptedPort, testing::ValuesIn(kPollCases),
                         [](const auto& info) { return info.param.name; });

class PollSequenceOverScriptedPort : public testing::TestWithParam<PollSequenceCase> {};

TEST_P(PollSequenceOverScriptedPort, EachPollEndsAsDescribed) {
  const PollSequenceCase& c = GetParam();
  ASSERT_EQ(c.outcomes.size(), c.idTexts.size());
  ScriptedPort port;
  port.Line().Add(c.line);

  // All polls share one port, so what one leaves unread opens the next. After LF and 100 bytes of
  // 0x35 the first poll stops, and the second meets 0x0D first and ends in BadReply.
  for (std::size_t i = 0; i < c.outcomes.size(); ++i) {
    SCOPED_TRACE("poll " + std::to_string(i + 1));
    const TPollResult result = PollRegister(port, 1, kLinkSpeed);
    EXPECT_EQ(result.Outcome, c.outcomes[i]);
    EXPECT_EQ(result.IdText, c.idTexts[i]);
  }
  EXPECT_EQ(port.Line().WrittenBytes(), c.wire);
  ExpectOneByteCalls(port.Line());
}

INSTANTIATE_TEST_SUITE_P(Link, PollSequenceOverScriptedPort, testing::ValuesIn(kPollSequenceCases),
                         [](const auto& info) { return info.param.name; });

class RequestDigits : public testing::TestWithParam<RegisterCase> {};

TEST_P(RequestDigits, CarryTheRegisterNumber) {
  const RegisterCase& c = GetParam();
  ScriptedPort port;

  // No script was added, so the first read finds nothing and the wire holds the request alone,
  // without an acknowledgement. The digits are decimal: register 16 goes out as 0x31, 0x36.
  EXPECT_EQ(PollRegister(port, c.registerNumber, kLinkSpeed).Outcome, TPollOutcome::NoReply);
  EXPECT_EQ(port.Line().WrittenBytes(), RequestFrame(c.tens, c.units));
  ExpectOneByteCalls(port.Line());
}

INSTANTIATE_TEST_SUITE_P(Link, RequestDigits, testing::ValuesIn(kRegisterCases),
                         [](const auto& info) {
                           return testsupport::CaseName("Register", info.param.registerNumber);
                         });

TEST(PollRegister, RequestGoesOutBeforeTheFirstRead) {
  ScriptedPort port;
  port.Line().Add(In({0x0A, 0x0D, 0x01, 0x02}));

  PollRegister(port, 1, kLinkSpeed);

  const auto kinds = port.Line().EventKinds();
  const auto firstRead = std::find(kinds.begin(), kinds.end(), testsupport::PortEvent::Kind::Read);
  ASSERT_NE(firstRead, kinds.end());
  // Counting Write events against the frame's size works only because each byte is a write call of
  // its own.
  EXPECT_EQ(std::count(kinds.begin(), firstRead, testsupport::PortEvent::Kind::Write),
            static_cast<std::ptrdiff_t>(kRequestRegister1.size()));
}

TEST(PollRegister, FailedWritesStillEndInOkWithTheWholeAckTried) {
  ScriptedPort port;
  port.Line().SetWritesFail(true);
  port.Line().Add({In({0x0A}), InText("123456"), In({0x0D, 0x01, 0x02})});

  const TPollResult result = PollRegister(port, 1, kLinkSpeed);

  EXPECT_EQ(result.Outcome, TPollOutcome::Ok);
  EXPECT_EQ(result.IdText, "123456");
  // The written bytes include attempts that failed, so this shows that the poll went on through
  // both frames.
  EXPECT_EQ(port.Line().WrittenBytes(), kRequestAndAck);
}

}  // namespace
}  // namespace linktest
