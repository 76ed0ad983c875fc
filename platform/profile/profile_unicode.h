// Profiles saved as Unicode: the platform's functions read a file that begins with a UTF-16
// byte order mark as UTF-16 and give its values in the ANSI code page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace profile {

// The text of a file that begins with a UTF-16 byte order mark (little- or big-endian), as
// single bytes: ASCII stays, other characters become Windows-1251, the code page of the
// system's texts, and one the code page lacks becomes '?', as the platform's conversion
// writes it. nullopt when the file has no such mark (it is then bytes as they stand). A last
// odd byte is dropped.
std::optional<std::string> DecodeUtf16Profile(std::string_view file);

}  // namespace profile
