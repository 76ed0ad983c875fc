// The control weight text: three places, a comma and three places, as in "000,000".
#pragma once

#include <string>
#include <string_view>

// Brings a weight as written in the settings file into that form: a text without a comma, with
// its first comma after the fourth place, or with more than three characters after it becomes
// "000,000"; otherwise zeros are put in front up to three places before the first comma and
// appended up to three after it. Only the first comma counts; other characters stay as they are.
std::string NormalizeWeight(std::string_view text);

// Whether NormalizeWeight gives "000,000" in place of the text, whatever it holds: no comma,
// the first comma after the fourth place, or more than three characters after it.
bool WeightIsReplaced(std::string_view text);
