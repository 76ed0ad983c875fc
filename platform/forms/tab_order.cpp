/*
 * Sorts controls by tab position; the sort is stable, so equal keys keep their incoming order.
 */
#include "tab_order.h"

#include <algorithm>
#include <climits>

#include "control.h"

namespace forms::detail {
namespace {

// Negative orders sort last: 2, -1, 0 becomes 0, 2, -1.
int SortKey(const TControl* control) {
  return control->TabOrder() < 0 ? INT_MAX : control->TabOrder();
}

}  // namespace

std::vector<TControl*> InTabOrder(std::vector<TControl*> controls) {
  std::stable_sort(controls.begin(), controls.end(),
                   [](const TControl* a, const TControl* b) { return SortKey(a) < SortKey(b); });
  return controls;
}

}  // namespace forms::detail
