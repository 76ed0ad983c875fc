// Reading a small regular file whole, with a hard size limit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace profile {

// Profile files are a few lines; anything larger is not one of ours.
constexpr std::size_t kMaxProfileFileSize = std::size_t{1} << 20;

// The whole content of the regular file at path, or nothing when it cannot be opened or
// read, is not a regular file (directory, device, pipe), or holds more than maxSize bytes.
std::optional<std::string> ReadBoundedFile(const std::string& path,
                                           std::size_t maxSize = kMaxProfileFileSize);

}  // namespace profile
