#include "temp_folder.h"

#include <fstream>
#include <random>
#include <system_error>

namespace testsupport {

namespace {
// Names are drawn at random until one did not exist before; a clash is all but impossible.
constexpr int kNameAttempts = 100;
}  // namespace

TempFolder::TempFolder(std::string_view stem) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) return;
  std::mt19937_64 random(std::random_device{}());
  for (int attempt = 0; attempt < kNameAttempts && path_.empty(); ++attempt) {
    const std::filesystem::path candidate =
        base / (std::string(stem) + "-" + std::to_string(random()));
    // create_directory reports whether it made the folder itself, so two tests never share one.
    if (std::filesystem::create_directory(candidate, error)) path_ = candidate;
  }
  if (path_.empty()) return;
  // Private to this user, so that it also serves as a runtime folder.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace, error);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::string& name, std::string_view content) const {
  const std::filesystem::path file = path_ / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  return file.string();
}

}  // namespace testsupport
