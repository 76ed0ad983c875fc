/*
 * Checks how SessionBusMissing decides from a bus address and a runtime folder: an address is
 * enough by itself, and without one a "bus" entry in the folder counts.
 */
#include "session_bus.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using forms::detail::SessionBusMissing;

// A private runtime folder, with or without the user's bus socket in it.
class SessionBusTest : public testing::Test {
 protected:
  // mkdtemp replaces the X characters in pattern itself, so pattern then holds the real path. On
  // failure folder_ stays empty, which the tests assert against and the destructor takes as
  // nothing to remove.
  SessionBusTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "forms-bus-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~SessionBusTest() override {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  // An ordinary empty file stands in for the socket, and nothing listens on it.
  void AddBus() const { std::ofstream(std::filesystem::path(folder_) / "bus") << ""; }

  std::string folder_;
};

TEST_F(SessionBusTest, AnAddressNamesABus) {
  ASSERT_FALSE(folder_.empty());
  EXPECT_FALSE(SessionBusMissing("unix:path=/run/user/1000/bus", folder_.c_str()));
  EXPECT_FALSE(SessionBusMissing("unix:path=/run/user/1000/bus", nullptr));
}

TEST_F(SessionBusTest, TheUserBusSocketNamesABus) {
  ASSERT_FALSE(folder_.empty());
  AddBus();
  EXPECT_FALSE(SessionBusMissing(nullptr, folder_.c_str()));
  EXPECT_FALSE(SessionBusMissing("", folder_.c_str()));
}

TEST_F(SessionBusTest, WithoutEitherTheBusIsMissing) {
  ASSERT_FALSE(folder_.empty());
  EXPECT_TRUE(SessionBusMissing(nullptr, folder_.c_str()));
  EXPECT_TRUE(SessionBusMissing("", ""));
  EXPECT_TRUE(SessionBusMissing(nullptr, nullptr));
}

}  // namespace
