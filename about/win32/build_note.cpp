/*
 * Sets the build's platform name to Windows, as a constant.
 */
#include "build_note.h"

const std::string_view kBuildPlatform = "Windows";
