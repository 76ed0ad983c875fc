// The scale client on a pseudo-terminal: what a real line loses by itself (a request that no
// PC reads) the client takes off the line, so a PC that reads late or opens the port late
// sees only what a real line would still carry.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "posix_pc_port.h"
#include "scale_fixture.h"

namespace {

using namespace simtest;
using testsupport::Bytes;
using testsupport::kReplyFor123456;
using testsupport::kWeightRequest;

class ScaleClientTest : public ScaleClientFixture {};

struct LateReaderCase {
  const char* name;
  std::chrono::milliseconds readAfter;  // from the request's arrival, at the default time-out
  bool pcGetsTheRequest;
  std::size_t right;
  std::size_t unread;
};

// ctest lists the case by its name.
void PrintTo(const LateReaderCase& c, std::ostream* os) { *os << c.name; }

class ScaleLateReaderTest : public ScaleClientFixture,
                            public ::testing::WithParamInterface<LateReaderCase> {};

// The scale window reads nothing during its 300 ms green signal, then waits up to one pass of
// 150 ms: a request that arrives meanwhile is still there for it. A request left unread past
// the reply time-out is gone, as on a real line.
TEST_P(ScaleLateReaderTest, ARequestWaitsForTheReplyTimeOutAndNoLonger) {
  const LateReaderCase& c = GetParam();
  sim::ScaleClientConfig config;
  config.expectWeight = "123,456";
  config.count = 1;
  StartClient(config);
  ASSERT_TRUE(pc_->WaitReadable(kRequestWait));
  std::this_thread::sleep_for(c.readAfter);

  const Bytes request = pc_->ReadUpTo(kWeightRequest.size(), 100ms).bytes;
  if (c.pcGetsTheRequest) {
    ASSERT_EQ(request, kWeightRequest);
    ASSERT_TRUE(pc_->Write(kReplyFor123456));
  } else {
    EXPECT_TRUE(request.empty()) << request.size() << " bytes were still on the line";
  }
  const sim::ScaleSummary summary = Finished();
  EXPECT_EQ(summary.right, c.right);
  EXPECT_EQ(summary.unread, c.unread);
  EXPECT_EQ(summary.missing, 0u);
  EXPECT_EQ(summary.wrong, 0u);
}

INSTANTIATE_TEST_SUITE_P(ReadAfter, ScaleLateReaderTest,
                         ::testing::Values(LateReaderCase{"TheGreenSignalAndPartOfAPass", 380ms,
                                                          true, 1, 0},
                                           LateReaderCase{"TheReplyTimeOut", 700ms, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The PC opens the port long after the client began: the requests sent meanwhile were taken
// off the line, so the first thing it reads is one fresh request, and it falls behind on none.
TEST_F(ScaleClientTest, PcThatAppearsLateIsAnsweredFromItsFirstRequestOn) {
  constexpr std::size_t kUnreadBefore = 3;
  constexpr std::size_t kAnswered = 3;
  auto opened = sim::Endpoint::OpenPseudoTerminal();
  ASSERT_TRUE(opened.endpoint) << opened.error;
  const std::string path = opened.endpoint->PeerPath();
  sim::ScaleClientConfig config;
  config.expectWeight = "123,456";
  config.period = 300ms;
  config.replyTimeout = 100ms;
  client_ = std::make_unique<sim::ScaleClient>(std::move(*opened.endpoint), config);
  ASSERT_TRUE(client_->Start());
  // Right after a request was taken off the line: the next one is 200 ms away.
  ASSERT_TRUE(client_->WaitForSummary([](const auto& s) { return s.unread >= kUnreadBefore; },
                                      kFinishWait));
  pc_ = OpenPcPort(path);
  ASSERT_TRUE(pc_) << path;

  for (std::size_t i = 0; i < kAnswered; ++i) {
    SCOPED_TRACE("request " + std::to_string(i + 1) + " after the PC appeared");
    ASSERT_EQ(NextRequest().bytes, kWeightRequest);
    EXPECT_TRUE(pc_->ReadUpTo(1, 50ms).bytes.empty()) << "older requests were still waiting";
    ASSERT_TRUE(pc_->Write(kReplyFor123456));
  }
  ASSERT_TRUE(
      client_->WaitForSummary([](const auto& s) { return s.right >= kAnswered; }, kFinishWait));
  client_->Stop();
  const sim::ScaleSummary summary = client_->Summary();
  EXPECT_EQ(summary.right, kAnswered);
  EXPECT_EQ(summary.wrong, 0u);
  EXPECT_EQ(summary.missing, 0u);
  EXPECT_EQ(summary.strayBytes, 0u);
  EXPECT_GE(summary.unread, kUnreadBefore);
}

}  // namespace
