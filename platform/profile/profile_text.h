// Small text rules shared by the profile reader: white space, case folding, quotes.
#pragma once

#include <string_view>

namespace profile {

// Space, tab, carriage return, vertical tab and form feed; line feeds end lines.
bool IsProfileSpace(char c);

std::string_view TrimProfileSpace(std::string_view text);

// Section and key names compare without regard to ASCII letter case; other bytes
// (Windows-1251 letters among them) must be equal.
bool EqualNoCase(std::string_view a, std::string_view b);

// One pair of matching double or single quotes around the whole text is removed.
std::string_view Unquote(std::string_view text);

}  // namespace profile
