/*
 * Turns the probe's tab-separated output into a list of controls and answers look-ups in it. Parse
 * keeps the controls in output order, and the searches by text return the first match.
 * CounterBesideLabel builds on EditBesideLabel, which in turn finds its label with Find.
 */
#include "control_listing.h"

#include <cstdlib>
#include <limits>
#include <sstream>

namespace e2e {
namespace {

constexpr char kField = '\t';
constexpr std::string_view kControlLine = "control";

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream stream(line);
  std::string field;
  while (std::getline(stream, field, kField)) fields.push_back(field);
  // A control without text ends in a tab: its text field is empty.
  if (!line.empty() && line.back() == kField) fields.emplace_back();
  return fields;
}

int CentreY(const ControlText& control) { return control.top + control.height / 2; }

}  // namespace

ControlListing ControlListing::Parse(std::string_view output) {
  ControlListing listing;
  std::istringstream lines{std::string(output)};
  std::string line;
  while (std::getline(lines, line)) {
    const std::vector<std::string> fields = Fields(line);
    // Skips the window line and anything else without exactly six fields, including a control
    // whose text itself holds a tab.
    if (fields.size() != 6 || fields[0] != kControlLine) continue;
    ControlText control;
    control.className = fields[1];
    // The position counts only if all four numbers were read; otherwise the control is left out.
    if (std::sscanf(fields[2].c_str(), "%d,%d,%d,%d", &control.left, &control.top, &control.width,
                    &control.height) != 4) {
      continue;
    }
    control.enabled = fields[3] == "1";
    control.checked = fields[4] == "1";
    control.text = fields[5];
    listing.controls_.push_back(control);
  }
  return listing;
}

std::optional<ControlText> ControlListing::Find(std::string_view className,
                                                std::string_view text) const {
  for (const ControlText& control : controls_) {
    if (control.className == className && control.text == text) return control;
  }
  return std::nullopt;
}

std::optional<ControlText> ControlListing::FindStartingWith(std::string_view className,
                                                            std::string_view start) const {
  for (const ControlText& control : controls_) {
    if (control.className == className && control.text.starts_with(start)) return control;
  }
  return std::nullopt;
}

// Picks the edit box whose vertical centre is closest to the label's, among those that start
// further right. For a label centred at 50, boxes centred at 52 and 76 are 2 and 26 away, so the
// first is taken.
std::optional<ControlText> ControlListing::EditBesideLabel(std::string_view label) const {
  const std::optional<ControlText> caption = Find("Static", label);
  if (!caption) return std::nullopt;
  std::optional<ControlText> nearest;
  int nearestDistance = std::numeric_limits<int>::max();
  for (const ControlText& control : controls_) {
    if (control.className != "Edit" || control.left <= caption->left) continue;
    const int distance = std::abs(CentreY(control) - CentreY(*caption));
    // The strict comparison keeps the earlier control when two are equally near.
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = control;
    }
  }
  return nearest;
}

std::optional<long> ControlListing::CounterBesideLabel(std::string_view label) const {
  const std::optional<ControlText> edit = EditBesideLabel(label);
  if (!edit || edit->text.empty()) return std::nullopt;
  char* end = nullptr;
  const long value = std::strtol(edit->text.c_str(), &end, 10);
  // The number must reach the end of the text: "12" gives 12, "12a" gives nothing.
  if (end == nullptr || *end != '\0') return std::nullopt;
  return value;
}

}  // namespace e2e
