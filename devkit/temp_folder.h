// A fresh scratch folder under the system's temporary folder, removed with everything in it
// when the object goes. It is made with mode 0700, so it also serves as a private
// runtime folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class TempFolder {
 public:
  // stem names the folder; a random suffix keeps parallel tests apart.
  explicit TempFolder(std::string_view stem = "melvik");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  bool Made() const { return !path_.empty(); }
  // Empty when the folder could not be made.
  const std::filesystem::path& Path() const { return path_; }

  // Writes content byte for byte into a file of the folder and gives the file's full path.
  std::string Write(const std::string& name, std::string_view content) const;

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
