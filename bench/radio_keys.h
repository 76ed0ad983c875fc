// The keys that check one item of a radio group, reached by Tab from a button before it and
// left again by Shift+Tab to that button. A pure function, so that it can be checked against
// both ways in which arrow keys are known to move through a group.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

struct RadioGroupShape {
  int items;  // filling columns of rows items one after another, top to bottom; all full
  int rows;
};

// Two behaviours of the arrow keys reach the same item with these keys. Either they move
// across the grid and stop at its edges, with Tab landing on any item of the group; or they
// step to the next (Down, Right) or previous (Up, Left) item in order, wrapping, with Tab
// landing on the checked item, current.
std::vector<std::string> RadioKeys(std::size_t tabsFromButton, RadioGroupShape group, int current,
                                   int wanted);

}  // namespace bench
