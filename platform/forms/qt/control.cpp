// The keyboard's tab chain over Qt's focus chain.
#include "control.h"

#include <QWidget>

namespace forms {

void TWinControl::ApplyTabOrder() {
  std::vector<TControl*> controls;
  CollectTabChain(controls);
  std::vector<QWidget*> chain;
  for (const TControl* control : controls) control->AppendFocusWidgets(chain);
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace forms
