// The one application object of the window tests on the fake backend, made before the first
// test and gone after the last.
#include <gtest/gtest.h>

#include <memory>

#include "application.h"

namespace {

class FakeApplication : public testing::Environment {
 public:
  void SetUp() override { application_ = std::make_unique<forms::TApplication>(argc_, argv_); }
  void TearDown() override { application_.reset(); }

 private:
  char name_[16] = "forms_fake_test";
  char* argv_[2] = {name_, nullptr};
  int argc_ = 1;
  std::unique_ptr<forms::TApplication> application_;
};

// GoogleTest takes the environment over before main runs the tests.
[[maybe_unused]] testing::Environment* const kApplication =
    testing::AddGlobalTestEnvironment(new FakeApplication);

}  // namespace
