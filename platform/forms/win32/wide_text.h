// Screen texts: the sources' UTF-8 to the wide characters of the Windows functions and back.
#pragma once

#include <string>
#include <string_view>

namespace forms::detail {

// Window texts end at the first NUL byte, as the platform's window texts do. Bytes that are
// no UTF-8 become U+FFFD.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view text);

}  // namespace forms::detail
