// The application's message loop on every backend: each wait ends by itself.
#include <gtest/gtest.h>

#include <chrono>

#include "forms.h"

namespace {

// Far above the loop's own bound, far below the test's time-out.
constexpr auto kGenerousBound = std::chrono::seconds{20};

// A wake-up that goes astray cannot hold a loop for ever: with nothing to handle, the wait
// still ends.
TEST(ApplicationLoopTest, HandleMessageReturnsWhenNoMessageComes) {
  forms::Application()->ProcessMessages();
  const auto started = std::chrono::steady_clock::now();
  forms::Application()->HandleMessage();
  EXPECT_LT(std::chrono::steady_clock::now() - started, kGenerousBound);
}

}  // namespace
