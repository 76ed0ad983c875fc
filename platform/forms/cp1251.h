// Text from the wire: Windows-1251 bytes to UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace forms {

// Every byte becomes one character; the one unassigned code, 0x98, becomes U+0098 as the
// Windows conversion gives it.
std::string DecodeCp1251(std::string_view bytes);

}  // namespace forms
