/*
 * Makes a folder with mkdtemp, which fills in the pattern's X's in place, and deletes it only if
 * that worked.
 */
#include "temp_folder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace e2e {

TempFolder::TempFolder(const char* stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / stem).string() + "-XXXXXX";
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace e2e
