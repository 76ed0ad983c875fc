// The program's icon (the window icon of every window), made at build time in two sizes.
#pragma once

// Sets the icon of the application's windows; false when the icon resources cannot be read.
// Call once after the application object exists.
bool SetApplicationIcon();
