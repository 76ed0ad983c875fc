// The probe's listing of a window's controls, and the look-ups the tests make in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

struct ControlText {
  std::string className;  // the window class: "Button", "Edit", "Static", "ComboBox", ...
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool enabled = false;
  bool checked = false;
  std::string text;
};

class ControlListing {
 public:
  // The probe's output: a "window" line, then one "control" line per control.
  static ControlListing Parse(std::string_view output);

  bool Empty() const { return controls_.empty(); }
  const std::vector<ControlText>& Controls() const { return controls_; }

  // The first control of the class with exactly this text.
  std::optional<ControlText> Find(std::string_view className, std::string_view text) const;
  // The first control of the class whose text begins with start (a message and its details).
  std::optional<ControlText> FindStartingWith(std::string_view className,
                                              std::string_view start) const;
  // The edit box in the row of the label with this text (the nearest one to its right), as a
  // counter row of the link window lays them out.
  std::optional<ControlText> EditBesideLabel(std::string_view label) const;
  // The number an edit box beside the label shows.
  std::optional<long> CounterBesideLabel(std::string_view label) const;

 private:
  std::vector<ControlText> controls_;
};

}  // namespace e2e
