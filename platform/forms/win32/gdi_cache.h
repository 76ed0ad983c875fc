// Colours, brushes and fonts of the designs as GDI objects. Brushes and fonts are made once
// per colour and per font and size, and kept for the whole run: a window set uses a handful.
#pragma once

#include <vector>

#include "graphics.h"
#include "win32_api.h"

namespace forms::detail {

// A plain colour as it stands (both are 0x00BBGGRR); a system colour from the system.
COLORREF ToColorRef(TColor color);
HBRUSH BrushFor(TColor color);

// A memory DC for measuring text, made once for the run: measuring selects no font into a
// window's DC (under Wine each such selection asks the display for its font settings anew).
HDC MeasuringDc();
// The text metrics of a font, asked of GDI once per font (the fonts here live for the run).
const TEXTMETRICW& MetricsOf(HFONT font);

// The design font at dpi, its face condensed to stretch percent of its width (100: as designed).
HFONT FontFor(const TFont& font, int dpi, int stretch);

// Forgets every font and metric made so far (the system's fonts or settings changed); the
// fonts are handed back so that they are deleted once no window shows them any more.
std::vector<HFONT> ForgetFonts();

}  // namespace forms::detail
