#include "face_fallback.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace forms::detail {
namespace {

// Liberation shares the metrics of Arial and Times New Roman, so designed texts keep fitting
// their bounds; the others are the faces a Debian desktop has when Liberation is missing.
constexpr std::array<std::string_view, 4> kSansStandIns = {"Liberation Sans", "Arimo",
                                                           "DejaVu Sans", "FreeSans"};
constexpr std::array<std::string_view, 4> kSerifStandIns = {"Liberation Serif", "Tinos",
                                                            "DejaVu Serif", "FreeSerif"};

bool Contains(std::string_view text, std::string_view word) {
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  return std::search(text.begin(), text.end(), word.begin(), word.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

}  // namespace

bool NamesSerifFace(std::string_view name) {
  if (Contains(name, "sans")) return false;
  return Contains(name, "times") || Contains(name, "serif") || Contains(name, "roman");
}

std::string StandInFace(std::string_view designed,
                        const std::function<bool(std::string_view face)>& installed) {
  if (installed(designed)) return std::string(designed);
  for (const std::string_view face : NamesSerifFace(designed) ? kSerifStandIns : kSansStandIns) {
    if (installed(face)) return std::string(face);
  }
  return {};
}

}  // namespace forms::detail
