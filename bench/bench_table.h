// A plain text table for benchmark figures: each row names what was measured, the figure, the
// target it is held to and whether it met it.
#pragma once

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

// "met" or "MISSED", and a running account of both for the exit status.
class Verdicts {
 public:
  std::string Judge(bool met);
  bool AllMet() const { return allMet_; }
  // 0 when every target was met, 1 otherwise.
  int ExitStatus() const { return allMet_ ? 0 : 1; }

 private:
  bool allMet_ = true;
};

}  // namespace bench
