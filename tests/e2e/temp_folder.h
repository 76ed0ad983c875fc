// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes.
#pragma once

#include <filesystem>

namespace e2e {

class TempFolder {
 public:
  // stem names the folder; a random suffix keeps parallel tests apart.
  explicit TempFolder(const char* stem);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Empty when the folder could not be made.
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace e2e
