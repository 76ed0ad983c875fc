// The notes on a settings file of arbitrary bytes: the walk never crashes; the note on the file
// as a whole comes first and alone on line 0; the line notes follow in file order, capped, with
// what was left off counted; a repeat names an earlier line; a cut weight is longer than the
// reading takes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "settings_notes.h"

namespace {

constexpr std::array<std::int32_t, 4> kSpeeds{9600, 19200, 38400, 115200};
constexpr TSettingsLimits kLimits{kSpeeds, 8, 9};
// The characters the reading of Weight takes at most.
constexpr std::size_t kWeightReadLength = 7;

bool IsRepeat(TSettingsProblem problem) {
  return problem == TSettingsProblem::RepeatedKey || problem == TSettingsProblem::RepeatedSection;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TSettingsNotes result = CheckSettingsText(text, kLimits);

  std::size_t first = 0;
  if (!result.notes.empty() && result.notes.front().problem == TSettingsProblem::NoParamsSection) {
    FUZZ_CHECK(result.notes.front().line == 0);
    first = 1;
  }
  const std::size_t lineNotes = result.notes.size() - first;
  FUZZ_CHECK(lineNotes <= kMaxLineNotes);
  FUZZ_CHECK(result.unlisted == 0 || lineNotes == kMaxLineNotes);

  int previousLine = 1;
  for (std::size_t index = first; index < result.notes.size(); ++index) {
    const TSettingsNote& note = result.notes[index];
    FUZZ_CHECK(note.problem != TSettingsProblem::NoParamsSection);
    FUZZ_CHECK(note.line >= previousLine);
    previousLine = note.line;
    if (IsRepeat(note.problem)) {
      FUZZ_CHECK(note.firstLine >= 1 && note.firstLine < note.line);
    } else {
      FUZZ_CHECK(note.firstLine == 0);
    }
    if (note.problem == TSettingsProblem::WeightCut) {
      FUZZ_CHECK(note.value.size() > kWeightReadLength);
    }
  }
  return 0;
}
