// The rounds in which a message loop hands out paints: at most one round a frame, every window
// of a round painted in it, and a wait that wakes for a waiting paint only when the frame ends.
#include <gtest/gtest.h>

#include <chrono>

#include "paint_pacing.h"

namespace {

using forms::detail::PaintClock;
using forms::detail::PaintRounds;
using std::chrono::milliseconds;

constexpr milliseconds kFrame{20};
const PaintClock::time_point kStart{std::chrono::hours{1}};

TEST(PaintRoundsTest, TheFirstPaintComesAtOnce) {
  const PaintRounds rounds(kFrame);
  EXPECT_TRUE(rounds.PaintsAllowed(kStart));
  EXPECT_FALSE(rounds.WaitBound(kStart)) << "nothing was handled: no paint can wait";
}

TEST(PaintRoundsTest, EveryWindowOfARoundPaintsInItWhateverTheTime) {
  PaintRounds rounds(kFrame);
  rounds.Painted(kStart);
  // A slow paint of the first window does not hold the second one back.
  EXPECT_TRUE(rounds.PaintsAllowed(kStart + milliseconds{5}));
  rounds.Painted(kStart + milliseconds{5});
  rounds.Handled();  // a message that came between the paints
  EXPECT_TRUE(rounds.PaintsAllowed(kStart + milliseconds{6}));
}

TEST(PaintRoundsTest, TheNextRoundBeginsAFrameAfterThisOneBegan) {
  PaintRounds rounds(kFrame);
  rounds.Painted(kStart);
  rounds.Painted(kStart + milliseconds{5});
  rounds.FoundNothing();
  rounds.Handled();  // a tick changed a counter
  EXPECT_FALSE(rounds.PaintsAllowed(kStart + milliseconds{6}));
  EXPECT_FALSE(rounds.PaintsAllowed(kStart + milliseconds{19}));
  EXPECT_TRUE(rounds.PaintsAllowed(kStart + kFrame));
}

TEST(PaintRoundsTest, AWaitWithinTheFrameEndsWithTheFrameWhenAPaintMayWait) {
  PaintRounds rounds(kFrame);
  rounds.Painted(kStart);
  rounds.FoundNothing();
  EXPECT_FALSE(rounds.WaitBound(kStart + milliseconds{2}))
      << "the queue was seen empty: an idle loop waits for anything, paints included";
  rounds.Handled();
  ASSERT_TRUE(rounds.WaitBound(kStart + milliseconds{2}));
  EXPECT_EQ(*rounds.WaitBound(kStart + milliseconds{2}), milliseconds{18});
  EXPECT_FALSE(rounds.WaitBound(kStart + kFrame)) << "the frame is over: paints wake the wait";
}

TEST(PaintRoundsTest, AClockThatWentBackAllowsPaints) {
  PaintRounds rounds(kFrame);
  rounds.Painted(kStart);
  rounds.FoundNothing();
  EXPECT_TRUE(rounds.PaintsAllowed(kStart - milliseconds{1}));
}

}  // namespace
