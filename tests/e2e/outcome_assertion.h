// devkit's steps give plain outcomes; a test checks them as assertions, with the reason shown
// when one fails.
#pragma once

#include <gtest/gtest.h>

#include "outcome.h"

namespace e2e {

inline testing::AssertionResult Asserted(const testsupport::Outcome& outcome) {
  if (outcome) return testing::AssertionSuccess();
  return testing::AssertionFailure() << outcome.Error();
}

}  // namespace e2e
