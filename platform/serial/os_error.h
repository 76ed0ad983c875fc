// The OS's words for an errno value.
#pragma once

#include <string>
#include <system_error>

namespace serial {

inline std::string OsErrorText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

}  // namespace serial
