// The Windows icon file (.ico) for the program's icon resource.
#pragma once

#include <string>
#include <vector>

#include "raster.h"

namespace art {

// An icon file with one square image per raster, in the order given. Sides below 256 are
// stored as 32-bit bitmaps with an AND mask (every Windows reads those); 256 as a PNG, as
// the larger icons of current Windows are stored.
std::string EncodeIco(const std::vector<Raster>& images);

}  // namespace art
