// A Windows probe for the end-to-end tests: lists the controls of the program's visible
// top-level windows whose caption contains the one argument, with their texts as the
// controls themselves report them (WM_GETTEXT), one line each, as UTF-8:
//   window<TAB>caption
//   control<TAB>class<TAB>left,top,width,height<TAB>enabled<TAB>checked<TAB>text
// Positions are in the client coordinates of the top-level window. Exit code 1: no window.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kTextLimit = 4096;
constexpr UINT kReplyLimitMs = 2000;
constexpr int kExitNoWindow = 1;
constexpr int kExitUsage = 2;

std::string ToUtf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

// The text as the window answers WM_GETTEXT, asked with a time limit so that a hung program
// cannot hang the probe.
std::wstring WindowText(HWND window) {
  std::vector<wchar_t> buffer(kTextLimit, L'\0');
  DWORD_PTR copied = 0;
  if (SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(),
                          reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG, kReplyLimitMs,
                          &copied) == 0) {
    return {};
  }
  return std::wstring(buffer.data(), static_cast<std::size_t>(copied));
}

std::wstring ClassName(HWND window) {
  wchar_t name[256] = {};
  const int length = GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

// Tabs and line ends in a text would break the line format.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

struct Search {
  std::wstring captionPart;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  if (IsWindowVisible(window) &&
      WindowText(window).find(search->captionPart) != std::wstring::npos) {
    search->windows.push_back(window);
  }
  return TRUE;
}

struct Listing {
  HWND top;
  std::string text;
};

BOOL CALLBACK ListControl(HWND control, LPARAM parameter) {
  auto* listing = reinterpret_cast<Listing*>(parameter);
  RECT bounds{};
  GetWindowRect(control, &bounds);
  MapWindowPoints(HWND_DESKTOP, listing->top, reinterpret_cast<POINT*>(&bounds), 2);
  const std::wstring className = ClassName(control);
  const bool checkable = className == L"Button";
  const LRESULT checked = checkable ? SendMessageW(control, BM_GETCHECK, 0, 0) : BST_UNCHECKED;
  char geometry[64];
  std::snprintf(geometry, sizeof geometry, "%ld,%ld,%ld,%ld", bounds.left, bounds.top,
                bounds.right - bounds.left, bounds.bottom - bounds.top);
  listing->text += "control\t" + ToUtf8(className) + "\t" + geometry + "\t" +
                   (IsWindowEnabled(control) ? "1" : "0") + "\t" +
                   (checked == BST_CHECKED ? "1" : "0") + "\t" +
                   Escaped(ToUtf8(WindowText(control))) + "\n";
  return TRUE;
}

void Write(const std::string& text) {
  // Raw bytes: the console code page must not touch the UTF-8.
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
            nullptr);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    Write("usage: window-texts CAPTION-PART\n");
    return kExitUsage;
  }
  Search search{argv[1], {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  if (search.windows.empty()) return kExitNoWindow;
  for (HWND window : search.windows) {
    Listing listing{window, "window\t" + Escaped(ToUtf8(WindowText(window))) + "\n"};
    EnumChildWindows(window, ListControl, reinterpret_cast<LPARAM>(&listing));
    Write(listing.text);
  }
  return EXIT_SUCCESS;
}
