// The system's words for a Windows error code.
#pragma once

#include <cstdint>
#include <string>

namespace serial {

// FormatMessage's text for code, in UTF-8 like the rest of the program's text, without the
// trailing line break, followed by the code itself: "The system cannot find the file
// specified. (2)". A code without a text gives "error 2".
std::string WindowsErrorText(std::uint32_t code);

}  // namespace serial
