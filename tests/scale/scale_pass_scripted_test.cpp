// The scale run tables over the scripted port, and the recognition of the request by position.
#include <gtest/gtest.h>

#include <memory>

#include "case_name.h"
#include "scale_pass_cases.h"

namespace scaletest {
namespace {

using testsupport::ScriptedLine;
using testsupport::ScriptedOpener;

// A scale port opened on a scripted line, with its run's request buffer.
class ScaleRun {
 public:
  // The line is shared because the opener is handed it as well, while the test goes on reading its
  // record of calls.
  explicit ScaleRun(const LineScript& script) : line_(std::make_shared<ScriptedLine>(script)) {}

  bool Open() {
    // The line has to be offered before the open, which takes its port from the opener.
    opener_.Offer(line_);
    return OpenScalePort(opener_, port_, 0, buffer_);
  }

  // One pass; checks that the notification comes after the first read and before the second.
  TScalePassOutcome Pass(std::string_view weightText) {
    // The line counts reads over the whole run, so the count before the pass is subtracted to
    // leave this pass's own.
    const std::size_t readsBefore = line_->ReadCount();
    std::vector<std::size_t> readsAtNotification;
    const TScalePassOutcome outcome = ServeScalePass(*port_.Handle, buffer_, weightText, [&] {
      // Records how many reads had been made when the callback ran. A single entry of 1 proves
      // that it ran once, between the two reads.
      readsAtNotification.push_back(line_->ReadCount() - readsBefore);
    });
    const auto sizes = line_->ReadSizes();
    const std::vector<std::size_t> passReads(
        sizes.begin() + static_cast<std::ptrdiff_t>(readsBefore), sizes.end());
    // Without a first byte the pass must stop there: one read of size 1, no second read and no
    // notification.
    if (outcome == TScalePassOutcome::NoRequest) {
      EXPECT_EQ(passReads, std::vector<std::size_t>{1});
      EXPECT_TRUE(readsAtNotification.empty()) << "no notification without a byte";
    } else {
      // These are the sizes asked for, not the bytes received, so they hold for a cut request and
      // a failed second read too.
      EXPECT_EQ(passReads, (std::vector<std::size_t>{1, 7}));
      EXPECT_EQ(readsAtNotification, std::vector<std::size_t>{1});
    }
    return outcome;
  }

  ScriptedLine& Line() { return *line_; }

 private:
  std::shared_ptr<ScriptedLine> line_;
  ScriptedOpener opener_;
  TScalePort port_{};
  TRequestBuffer buffer_{};
};

// Runs the whole table, including the cases with read failures that a real line cannot play.
class ScaleRunOverScriptedPort : public testing::TestWithParam<RunCase> {};

TEST_P(ScaleRunOverScriptedPort, EachPassEndsAsDescribed) {
  const RunCase& c = GetParam();
  ScaleRun run(c.line);
  ASSERT_TRUE(run.Open());

  for (std::size_t i = 0; i < c.passes.size(); ++i) {
    SCOPED_TRACE("pass " + std::to_string(i + 1));
    EXPECT_EQ(run.Pass(c.weightText), c.passes[i]);
  }
  // Compares call by call, so a reply with the right bytes split differently between writes fails
  // as well.
  EXPECT_EQ(run.Line().WriteCalls(), c.writes);
}

INSTANTIATE_TEST_SUITE_P(Scale, ScaleRunOverScriptedPort, testing::ValuesIn(kRunCases),
                         [](const auto& info) { return info.param.name; });

// The parameter is the index of the one request byte that is changed.
class DifferingByte : public testing::TestWithParam<std::size_t> {};

TEST_P(DifferingByte, MakesABadRequestAndNothingIsWritten) {
  Bytes request = kWeightRequest;
  // Flips a single bit, so the byte is sure to differ from the proper one whatever its value is.
  request[GetParam()] ^= 0x40;
  // The silence separates the two requests; the second pass uses it up and so ends as NoRequest
  // before the third reads the good one.
  ScaleRun run({In(request), LineStep::Silence(), In(kWeightRequest)});
  ASSERT_TRUE(run.Open());

  EXPECT_EQ(run.Pass("123,456"), TScalePassOutcome::BadRequest);
  EXPECT_TRUE(run.Line().WriteCalls().empty());
  // The same port answers the proper request that follows.
  EXPECT_EQ(run.Pass("123,456"), TScalePassOutcome::NoRequest);
  EXPECT_EQ(run.Pass("123,456"), TScalePassOutcome::Answered);
}

// The end of the range is exclusive: indices 0 to 7 cover all eight bytes of the request.
INSTANTIATE_TEST_SUITE_P(Scale, DifferingByte, testing::Range<std::size_t>(0, 8),
                         [](const auto& info) {
                           return testsupport::CaseName("Byte",
                                                        static_cast<std::int64_t>(info.param));
                         });

TEST(ScaleRun, NewOpenStartsWithAFreshRequestBuffer) {
  auto first = std::make_shared<ScriptedLine>(LineScript{In(kWeightRequest)});
  // A lone zero is the telling input: on a buffer still holding the last request it would complete
  // that request and be answered.
  auto second = std::make_shared<ScriptedLine>(LineScript{In({0x00})});
  ScriptedOpener opener;
  opener.Offer(first);
  opener.Offer(second);
  TScalePort port{};
  TRequestBuffer buffer{};

  ASSERT_TRUE(OpenScalePort(opener, port, 0, buffer));
  EXPECT_EQ(ServeScalePass(*port.Handle, buffer, "123,456", nullptr), TScalePassOutcome::Answered);
  CloseScalePort(port);
  // The same buffer object is passed again, still filled by the answered pass, so it is the open
  // that has to reset it.
  ASSERT_TRUE(OpenScalePort(opener, port, 0, buffer));
  EXPECT_EQ(ServeScalePass(*port.Handle, buffer, "123,456", nullptr),
            TScalePassOutcome::BadRequest);
  EXPECT_TRUE(second->WriteCalls().empty());
}

}  // namespace
}  // namespace scaletest
