/*
 * Registers the window classes on first use and creates child windows from them. CreateChild
 * triggers the registration itself, so callers need no setup call before it. A child without a
 * parent goes under one hidden parking window, which is made at the first such call and shared
 * from then on.
 */
#include "window_classes.h"

#include <string>

#include "native_window.h"

namespace forms::detail {
namespace {

constexpr const wchar_t* kParkingClass = L"MelvikParking";
constexpr const wchar_t* kProgramIconName = L"MAINICON";
// The parking window has no place or size of its own.
constexpr int kUnplaced = 0;

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

void Register(const wchar_t* name, UINT style, HICON icon, HICON smallIcon) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = style;
  windowClass.lpfnWndProc = &LayerWindowProcedure;
  windowClass.hInstance = Instance();
  windowClass.hIcon = icon;
  windowClass.hIconSm = smallIcon;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);
}

// A hidden top-level window that holds children created before their parent exists.
HWND ParkingWindow() {
  // Its class must be registered before the first call, which CreateChild sees to. Without
  // WS_VISIBLE the window stays hidden, and so do the children in it.
  static HWND parking =
      CreateWindowExW(0, kParkingClass, L"", WS_POPUP, kUnplaced, kUnplaced, kUnplaced, kUnplaced,
                      nullptr, nullptr, Instance(), nullptr);
  return parking;
}

}  // namespace

void RegisterLayerClasses() {
  static const bool registered = [] {
    Register(kFormClass, 0, ProgramIcon(false), ProgramIcon(true));
    // Pictures and shapes are stretched over their whole area: repaint all of it on a resize.
    Register(kFrameClass, CS_HREDRAW | CS_VREDRAW, nullptr, nullptr);
    Register(kParkingClass, 0, nullptr, nullptr);
    return true;
  }();
  (void)registered;
}

HWND CreateChild(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent,
                 std::wstring_view text, const RECT& bounds) {
  RegisterLayerClasses();
  // A string_view need not end in a zero, which CreateWindowExW relies on, hence the copy.
  const std::wstring caption(text);
  // The function takes a size, not edges: bounds of 10, 20, 110, 50 give a window 100 wide and 30
  // high.
  return CreateWindowExW(exStyle, className, caption.c_str(), style | WS_CHILD | WS_CLIPSIBLINGS,
                         bounds.left, bounds.top, bounds.right - bounds.left,
                         bounds.bottom - bounds.top, parent != nullptr ? parent : ParkingWindow(),
                         nullptr, Instance(), nullptr);
}

HICON ProgramIcon(bool small) {
  const int width = GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON);
  // Without LR_SHARED, LoadImageW loads a separate icon for each call.
  const int height = GetSystemMetrics(small ? SM_CYSMICON : SM_CYICON);
  return static_cast<HICON>(
      LoadImageW(Instance(), kProgramIconName, IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
}

}  // namespace forms::detail
