/*
 * Checks how the value of QT_XCB_NO_MITSHM is chosen and then applied to the process environment.
 * ImageTransferSetting is given the current value, or null when the variable is unset, and
 * PreferCopiedImages is run against the real environment. Both are expected to supply "1" only for
 * an unset variable; a value already present stays, even "0" or an empty string.
 */
#include "image_transfer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

using forms::detail::ImageTransferSetting;
using forms::detail::PreferCopiedImages;

constexpr const char* kVariable = "QT_XCB_NO_MITSHM";

TEST(ImageTransferTest, TheUsersOwnSettingWins) {
  EXPECT_STREQ(ImageTransferSetting(nullptr), "1");
  EXPECT_STREQ(ImageTransferSetting("0"), "0");
  EXPECT_STREQ(ImageTransferSetting("1"), "1");
  EXPECT_STREQ(ImageTransferSetting(""), "");
}

// Runs PreferCopiedImages with the variable as given (unset for nullopt) and restores it.
std::optional<std::string> EnvironmentAfterPreferring(const std::optional<std::string>& before) {
  const char* saved = std::getenv(kVariable);
  // Copied into a string at once, because the pointer from getenv may no longer be valid after the
  // setenv or unsetenv calls below.
  const std::optional<std::string> restore =
      saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
  if (before) {
    setenv(kVariable, before->c_str(), 1);
  } else {
    unsetenv(kVariable);
  }
  PreferCopiedImages();
  const char* after = std::getenv(kVariable);
  std::optional<std::string> result =
      after != nullptr ? std::optional<std::string>(after) : std::nullopt;
  if (restore) {
    setenv(kVariable, restore->c_str(), 1);
  } else {
    unsetenv(kVariable);
  }
  return result;
}

TEST(ImageTransferTest, TheEnvironmentGetsTheSettingBeforeQtReadsIt) {
  EXPECT_EQ(EnvironmentAfterPreferring(std::nullopt), std::optional<std::string>("1"));
  EXPECT_EQ(EnvironmentAfterPreferring("0"), std::optional<std::string>("0"));
  EXPECT_EQ(EnvironmentAfterPreferring(""), std::optional<std::string>(""));
}

}  // namespace
