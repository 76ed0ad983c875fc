// Text between the layer's UTF-8 strings and the wide-character Windows functions, so that a
// folder of any name works under any ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace profile {

// Paths are UTF-8 in the layer.
std::wstring WidenUtf8(std::string_view utf8);
std::string NarrowToUtf8(std::wstring_view wide);
// What the ANSI ("A") functions would have given: the text in the ANSI code page, with the
// system's default character for what it cannot show.
std::string NarrowToAnsi(std::wstring_view wide);
// Names and values are bytes in the ANSI code page, as the ANSI functions take them.
std::wstring WidenAnsi(std::string_view ansi);

}  // namespace profile
