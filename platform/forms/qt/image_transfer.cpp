#include "image_transfer.h"

#include <cstdlib>

namespace forms::detail {
namespace {

constexpr const char* kNoSharedMemoryVariable = "QT_XCB_NO_MITSHM";
constexpr const char* kCopyImages = "1";

}  // namespace

const char* ImageTransferSetting(const char* userSetting) {
  return userSetting != nullptr ? userSetting : kCopyImages;
}

void PreferCopiedImages() {
  // Without overwriting: a value the user set, even an empty one, stays.
  setenv(kNoSharedMemoryVariable, ImageTransferSetting(std::getenv(kNoSharedMemoryVariable)), 0);
}

}  // namespace forms::detail
