// Reading a profile value as an integer, the way the platform's profile functions do.
#pragma once

#include <string_view>

namespace profile {

// Leading white space, then one optional '+' or '-', then decimal digits; reading stops at the
// first other character, and text without digits reads as 0. Digits beyond 32 bits wrap
// modulo 2^32 and the sign is applied afterwards, as the platform's conversion does (so
// "4294967297" reads as 1 and "2147483648" as -2147483648); no input is undefined behaviour.
int ParseProfileInt(std::string_view text);

}  // namespace profile
