// The order in which Tab walks the controls of one container.
#pragma once

#include <vector>

namespace forms {
class TControl;
}

namespace forms::detail {

// Ordered by TabOrder; controls without one (-1) keep their creation order, after the others.
std::vector<TControl*> InTabOrder(std::vector<TControl*> controls);

}  // namespace forms::detail
