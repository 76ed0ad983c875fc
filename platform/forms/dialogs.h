// Message boxes.
#pragma once

#include <string_view>

namespace forms {

// A modal message box with an OK button, captioned with the application title.
void ShowMessage(std::string_view text);

}  // namespace forms
