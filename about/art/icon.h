// The program icon: a cash register with a green display on a blue tile, drawn as vector
// shapes so that every size is sharp.
#pragma once

#include "raster.h"

namespace art {

Raster DrawIcon(int size);

}  // namespace art
