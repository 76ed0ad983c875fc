// The frame windows of the containers: a window of the layer's own class that holds the
// controls, with a system group box behind them where the container has a captioned frame.
#pragma once

#include "native_window.h"

namespace forms::detail {

// A container window inside parent, painted in the parent's colour.
NativeWidget* NewFrame(NativeWidget* parent);
// The same with a group box (BS_GROUPBOX) over its whole area as its first part.
NativeWidget* NewGroupFrame(NativeWidget* parent);

// The group box of a group frame, or nullptr.
NativeWidget* GroupBoxOf(const NativeWidget* frame);
// Keeps the group box as large as its frame.
void FitGroupBox(const NativeWidget* frame);
// The area inside the group box's border and caption, in the frame's client coordinates.
RECT GroupContents(const NativeWidget* frame);

}  // namespace forms::detail
