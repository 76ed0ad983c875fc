/*
 * Checks the key sequences of bench::RadioKeys, which tab to a radio group, move with arrows and
 * tab back. The keys are played on two small models of a group, Grid and InOrder, which ignore the
 * Tab keys and return the item that ends up checked. One list of keys has to give the wanted item
 * in both models, although they differ in what an arrow does at an edge.
 */
#include "radio_keys.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kTabs = 5;

// The item that the arrows of keys leave checked, for two ways in which a group moves.
struct Grid {  // across the columns and rows, stopping at the edges
  // Items are numbered down each column, so item = column * rows + row. With 8 items in 2 rows,
  // item 5 is column 2, row 1; Right leads to 7, and a further Right stays there.
  static int Follow(bench::RadioGroupShape group, int landing,
                    const std::vector<std::string>& keys) {
    const int columns = group.items / group.rows;
    int at = landing;
    for (const std::string& key : keys) {
      const int column = at / group.rows;
      const int row = at % group.rows;
      if (key == "Left" && column > 0) at -= group.rows;
      if (key == "Right" && column < columns - 1) at += group.rows;
      if (key == "Up" && row > 0) at -= 1;
      if (key == "Down" && row < group.rows - 1) at += 1;
    }
    return at;
  }
};

struct InOrder {  // to the next or previous item, wrapping
  static int Follow(bench::RadioGroupShape group, int landing,
                    const std::vector<std::string>& keys) {
    int at = landing;
    for (const std::string& key : keys) {
      if (key == "Down" || key == "Right") at = (at + 1) % group.items;
      // Adding the item count before taking one off keeps the remainder from going negative: from
      // 0 of 8 it gives 7.
      if (key == "Up" || key == "Left") at = (at + group.items - 1) % group.items;
    }
    return at;
  }
};

struct GroupCase {
  const char* name;
  bench::RadioGroupShape shape;
};

class RadioKeys : public testing::TestWithParam<GroupCase> {};

TEST_P(RadioKeys, TabInArrowsAndTabBackOnly) {
  const bench::RadioGroupShape group = GetParam().shape;
  const std::vector<std::string> keys = bench::RadioKeys(kTabs, group, group.items - 1, 1);
  // Makes sure that the first and the last kTabs keys exist and do not overlap.
  ASSERT_GE(keys.size(), 2 * kTabs);
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + kTabs),
            std::vector<std::string>(kTabs, "Tab"));
  EXPECT_EQ(std::vector<std::string>(keys.end() - kTabs, keys.end()),
            std::vector<std::string>(kTabs, "shift+Tab"));
}

TEST_P(RadioKeys, ReachTheWantedItemInAGridFromWhereverTabLands) {
  const bench::RadioGroupShape group = GetParam().shape;
  for (int current = 0; current < group.items; ++current) {
    for (int wanted = 0; wanted < group.items; ++wanted) {
      const std::vector<std::string> keys = bench::RadioKeys(kTabs, group, current, wanted);
      // The same keys must work from every landing item, which is possible only because this model
      // stops at the edges.
      for (int landing = 0; landing < group.items; ++landing) {
        EXPECT_EQ(Grid::Follow(group, landing, keys), wanted)
            << "from " << current << ", landing on " << landing;
      }
    }
  }
}

// Each arrow here is a shift with wrapping, so the end depends on the start and only the checked
// item is tried. From 3 to 6 of 8 the arrows must add up to 3 modulo 8.
TEST_P(RadioKeys, ReachTheWantedItemInOrderFromTheCheckedOne) {
  const bench::RadioGroupShape group = GetParam().shape;
  for (int current = 0; current < group.items; ++current) {
    for (int wanted = 0; wanted < group.items; ++wanted) {
      const std::vector<std::string> keys = bench::RadioKeys(kTabs, group, current, wanted);
      EXPECT_EQ(InOrder::Follow(group, current, keys), wanted) << "from " << current;
    }
  }
}

// Shapes are {items, rows}. With one column Left and Right do nothing in Grid, with one row Up and
// Down.
INSTANTIATE_TEST_SUITE_P(Groups, RadioKeys,
                         testing::Values(GroupCase{"ports_4_columns_of_2", {8, 2}},
                                         GroupCase{"rates_3_columns_of_5", {15, 5}},
                                         GroupCase{"one_column", {4, 4}},
                                         GroupCase{"one_row", {5, 1}}),
                         [](const testing::TestParamInfo<GroupCase>& info) {
                           return info.param.name;
                         });

}  // namespace
