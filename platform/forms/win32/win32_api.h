// The Windows headers as the backend uses them: wide-character functions, no min/max macros,
// the declarations of Windows 10 (older systems are reached through GetProcAddress).
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif

#include <windows.h>
// windows.h first: the common controls header builds on its types.
#include <commctrl.h>
