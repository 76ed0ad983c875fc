// Input as the window system delivers it: queued behind whatever already waits, handled by
// the message loop later, not sent at once as the other helpers do.
#pragma once

#include <Qt>

namespace forms {
class TControl;
}

namespace testsupport {

// Queues a press and a release of the key for the window of the control; the widget that
// has the focus there receives them once the message loop gets to them.
void QueueKeyClick(forms::TControl* control, Qt::Key key);

}  // namespace testsupport
