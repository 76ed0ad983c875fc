// Colours, brushes and fonts of the designs as GDI objects. Brushes and fonts are made once
// per colour and per font and size, and kept for the whole run: a window set uses a handful.
#pragma once

#include "graphics.h"
#include "win32_api.h"

namespace forms::detail {

// A plain colour as it stands (both are 0x00BBGGRR); a system colour from the system.
COLORREF ToColorRef(TColor color);
HBRUSH BrushFor(TColor color);

// The design font at dpi, its face condensed to stretch percent of its width (100: as designed).
HFONT FontFor(const TFont& font, int dpi, int stretch);

}  // namespace forms::detail
