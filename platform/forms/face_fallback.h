// The installed faces that stand in for the designed ones ("MS Sans Serif", "Times New Roman"),
// chosen once per face instead of by a font search for every control.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace forms::detail {

// True for a serif face's name ("Times New Roman", "MS Serif"); "MS Sans Serif" is sans.
bool NamesSerifFace(std::string_view name);

// The designed face itself when it is installed, otherwise the first installed face of its
// kind, metric-compatible ones first; empty when none of them is installed.
std::string StandInFace(std::string_view designed,
                        const std::function<bool(std::string_view face)>& installed);

}  // namespace forms::detail
