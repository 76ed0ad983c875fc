// The texts of --help and --version.
#pragma once

#include <string>

namespace cli {

std::string UsageText();
// "melvik-cli 4.01" and a newline.
std::string VersionText();

}  // namespace cli
