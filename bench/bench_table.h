// A plain text table: columns padded to their widest cell.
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

}  // namespace bench
