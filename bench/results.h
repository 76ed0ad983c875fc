// The benchmark's results: one row per figure of the program, beside its floor measured in
// the same run, the ratio of the two, the target and whether it was met; and notes on how
// the run went. Printed as a plain text table (columns padded to their widest cell) and
// written as a Markdown table.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bench {

class Table {
 public:
  explicit Table(std::vector<std::string> headings);

  void Add(std::vector<std::string> cells);
  // Columns padded to their widest cell, separated by two blanks.
  void Print(std::ostream& out) const;

 private:
  std::vector<std::vector<std::string>> rows_;
};

// value with a fixed number of decimals.
std::string Fixed(double value, int decimals);

struct ResultRow {
  std::string what;
  std::string program;
  std::string floor;
  std::string ratio;
  std::string target;
  std::string verdict;
};

class Results {
 public:
  void Add(ResultRow row) { rows_.push_back(std::move(row)); }
  void AddNote(std::string note) { notes_.push_back(std::move(note)); }

  void Print(std::ostream& out) const;
  void WriteMarkdown(std::ostream& out) const;

 private:
  std::vector<ResultRow> rows_;
  std::vector<std::string> notes_;
};

// program / floor with decimals, as in "1.23×"; "–" when the floor is not positive.
std::string Ratio(double program, double floor, int decimals = 2);
// "met", "MISSED", or "not measured" for an empty verdict.
std::string Verdict(std::optional<bool> met);

}  // namespace bench
