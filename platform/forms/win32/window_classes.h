// The layer's own window classes and the creation of every native window.
#pragma once

#include <string_view>

#include "win32_api.h"

namespace forms::detail {

// A top-level form, and a plain child that draws what its object paints (containers,
// panels, pictures, shapes).
inline constexpr const wchar_t* kFormClass = L"MelvikForm";
inline constexpr const wchar_t* kFrameClass = L"MelvikFrame";

// Registers the layer's classes once per process.
void RegisterLayerClasses();

// A child window of the given class at bounds in parent's client area; a parent of nullptr
// parks it in a hidden window until it is given a parent.
HWND CreateChild(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent,
                 std::wstring_view text = {}, const RECT& bounds = {});

// The program's icon resource "MAINICON" at the system's large and small icon sizes, or
// nullptr where the program file has none.
HICON ProgramIcon(bool small);

}  // namespace forms::detail
