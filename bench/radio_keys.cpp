#include "radio_keys.h"

namespace bench {
namespace {

void Append(std::vector<std::string>& keys, const char* key, int count) {
  for (int i = 0; i < count; ++i) keys.emplace_back(key);
}

}  // namespace

// Left past every column and Up past every row, as many in all as lead from the checked item
// back to the first in order, end on the first item. Then Down to the first column's bottom,
// Right to the wanted column, Down as often as the order needs (at a column's bottom that
// moves nothing in a grid), and Up to the wanted row.
std::vector<std::string> RadioKeys(std::size_t tabsFromButton, RadioGroupShape group, int current,
                                   int wanted) {
  const int columns = group.items / group.rows;
  const int lefts = columns - 1;
  int ups = ((current - lefts) % group.items + group.items) % group.items;
  if (ups < group.rows - 1) ups += group.items;
  const int column = wanted / group.rows;
  const int row = wanted % group.rows;
  std::vector<std::string> keys(tabsFromButton, "Tab");
  Append(keys, "Left", lefts);
  Append(keys, "Up", ups);
  Append(keys, "Down", group.rows - 1);
  Append(keys, "Right", column);
  Append(keys, "Down", column * (group.rows - 1));
  Append(keys, "Up", group.rows - 1 - row);
  keys.insert(keys.end(), tabsFromButton, "shift+Tab");
  return keys;
}

}  // namespace bench
