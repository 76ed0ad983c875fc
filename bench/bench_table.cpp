/*
 * Keeps the rows in memory, headings first, and lays them out only when printing, since a column's
 * width depends on its longest cell.
 */
#include "bench_table.h"

#include <algorithm>
#include <cstddef>
#include <iomanip>
#include <sstream>
#include <utility>

namespace bench {

namespace {
constexpr std::size_t kColumnGap = 2;
}  // namespace

Table::Table(std::vector<std::string> headings) { rows_.push_back(std::move(headings)); }

void Table::Add(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }

void Table::Print(std::ostream& out) const {
  std::vector<std::size_t> widths;
  for (const auto& row : rows_) {
    // Rows may differ in length: widths only grows, and new columns start at 0.
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t i = 0; i < row.size(); ++i) {
      widths[i] = std::max(widths[i], row[i].size());
    }
  }
  for (const auto& row : rows_) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      if (i + 1 < row.size()) {
        // Widths cover every cell, so the unsigned subtraction cannot wrap: "met" in a column 6
        // wide gets 3 + 2 spaces.
        line.append(widths[i] - row[i].size() + kColumnGap, ' ');
      }
    }
    out << line << '\n';
  }
}

std::string Fixed(double value, int decimals) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(decimals) << value;
  return text.str();
}

std::string Verdicts::Judge(bool met) {
  // One miss sticks: later successes cannot set it back.
  allMet_ = allMet_ && met;
  return met ? "met" : "MISSED";
}

}  // namespace bench
