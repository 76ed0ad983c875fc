/*
 * Turns figures already formatted as strings into a terminal table and a Markdown table. Callers
 * make cells with Fixed, Ratio and Verdict and add rows and notes to Results; both outputs then go
 * through CellsOf and the same headings, so they show the same columns. The terminal table can
 * print only once it holds its rows, since a column is as wide as its widest cell.
 */
#include "results.h"

#include <algorithm>
#include <cstddef>
#include <iomanip>
#include <sstream>
#include <utility>

namespace bench {
namespace {

constexpr std::size_t kColumnGap = 2;

// The order must match CellsOf, which fills the cells by position.
const std::vector<std::string> kHeadings = {"What",  "Program", "Floor, same run",
                                            "Ratio", "Target",  "Verdict"};

std::vector<std::string> CellsOf(const ResultRow& row) {
  return {row.what, row.program, row.floor, row.ratio, row.target, row.verdict};
}

// Characters as the terminal shows them: UTF-8 continuation bytes take no column.
std::size_t DisplayWidth(const std::string& text) {
  // "1.23×" is six bytes, as × is 0xC3 0x97; 0x97 & 0xC0 gives 0x80, so that byte is not counted
  // and the width is 5.
  constexpr unsigned char kContinuationMask = 0xC0;
  constexpr unsigned char kContinuation = 0x80;
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & kContinuationMask) != kContinuation;
  }));
}

}  // namespace

Table::Table(std::vector<std::string> headings) { rows_.push_back(std::move(headings)); }

void Table::Add(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }

void Table::Print(std::ostream& out) const {
  std::vector<std::size_t> widths;
  for (const auto& row : rows_) {
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t i = 0; i < row.size(); ++i) {
      widths[i] = std::max(widths[i], DisplayWidth(row[i]));
    }
  }
  for (const auto& row : rows_) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      // The last cell gets no padding, so the table adds no trailing blanks.
      if (i + 1 < row.size()) {
        // widths[i] is at least this cell's width, so the unsigned subtraction cannot wrap.
        line.append(widths[i] - DisplayWidth(row[i]) + kColumnGap, ' ');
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

void Results::Print(std::ostream& out) const {
  Table table(kHeadings);
  for (const ResultRow& row : rows_) table.Add(CellsOf(row));
  table.Print(out);
  for (const std::string& note : notes_) out << "  " << note << '\n';
}

void Results::WriteMarkdown(std::ostream& out) const {
  const auto line = [&out](const std::vector<std::string>& cells) {
    out << '|';
    for (const std::string& cell : cells) out << ' ' << cell << " |";
    out << '\n';
  };
  line(kHeadings);
  line(std::vector<std::string>(kHeadings.size(), "---"));
  for (const ResultRow& row : rows_) line(CellsOf(row));
  // The blank line ends the Markdown table; without it the first note could be taken for another
  // row.
  if (!notes_.empty()) out << '\n';
  for (const std::string& note : notes_) out << "- " << note << '\n';
}

std::string Ratio(double program, double floor, int decimals) {
  if (floor <= 0.0) return "–";
  return Fixed(program / floor, decimals) + "×";
}

std::string Verdict(std::optional<bool> met) {
  if (!met) return "not measured";
  return *met ? "met" : "MISSED";
}

}  // namespace bench
