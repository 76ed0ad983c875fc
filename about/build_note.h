// The build note of the About window's product-and-version line: which system this build of
// the program is for.
#pragma once

#include <string_view>

extern const std::string_view kBuildPlatform;
