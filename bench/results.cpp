/*
 * Renders the collected rows and notes in two forms from the same cells: Print hands them to a
 * Table, while WriteMarkdown writes pipe-delimited lines itself. Ratio and Verdict give the texts
 * that callers put into a row's cells.
 */
#include "results.h"

#include "bench_table.h"

namespace bench {
namespace {

const std::vector<std::string> kHeadings = {"What",  "Program", "Floor, same run",
                                            "Ratio", "Target",  "Verdict"};

// Cells meet their headings by position alone, so this order has to stay that of kHeadings.
std::vector<std::string> CellsOf(const ResultRow& row) {
  return {row.what, row.program, row.floor, row.ratio, row.target, row.verdict};
}

}  // namespace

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
  // The blank line ends the Markdown table, so that the list of notes is not taken for more of it.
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
