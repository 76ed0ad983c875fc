// The Windows build's fair floor of start-up, CPU until the window maps and memory: the main
// window's controls made as a careful hand-written Win32 program makes them, with no window
// layer. Each control is one CreateWindowExW with its final parent, style, bounds and
// WS_VISIBLE and takes its font once without a redraw; the window is shown after its last
// control. Classes, texts, entries and places are the main window's design, scaled as the
// window layer scales it. Group boxes and the panel lie beneath their controls as siblings: a
// control inside a BUTTON or a STATIC would send its notifications there, not to the window.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "link_selection.h"
#include "main_window_layout.h"

namespace {

constexpr int kDesignDpi = 120;
// The client area and its place on the screen.
constexpr int kDesignLeft = 401;
constexpr int kDesignTop = 151;
constexpr int kDesignWidth = 649;
constexpr int kDesignHeight = 538;
// Fixed single border and no system menu: the design's border icons are "minimize" alone. The
// window erases under its controls too (no WS_CLIPCHILDREN): group boxes fill no background.
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION;
constexpr DWORD kFrameExStyle = WS_EX_CONTROLPARENT;
constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE;
const wchar_t* const kClassName = L"FloorWin32Copy";
const wchar_t* const kTitle = L"main window's controls in plain Win32";

constexpr int kFontHeight = 14;    // character height, in design pixels
constexpr int kIdFontHeight = 33;  // of the identification number
constexpr COLORREF kIdColour = RGB(255, 0, 0);
const wchar_t* const kFace = L"MS Sans Serif";

// A group box's caption band and its line's inset, in design pixels; radio buttons sit in
// equal cells of what is left, a small indent from each column's left.
constexpr int kCaptionBand = 17;
constexpr int kGroupInset = 2;
constexpr int kButtonIndent = 4;

using namespace bench::main_window;

// A drop-down list's window includes its list: eight entries of a line each, and its border.
constexpr int kDroppedListHeight = 8 * 16 + 8;

const std::vector<std::wstring> kRateItems{L"25",  L"50",  L"75",  L"100",       L"125",
                                           L"150", L"175", L"200", L"225",       L"250",
                                           L"275", L"300", L"500", L"Случайная", L"Непрерывно"};

struct DesignRect {
  int left, top, width, height;
};

// The panel's raised edge is drawn by the window; the identification number is red, and the
// counters keep the window colour of the design although they are read-only.
HWND idLabel = nullptr;
std::vector<HWND> counterEdits;

std::vector<std::wstring> Numbered(const wchar_t* prefix, int first, int count) {
  std::vector<std::wstring> items;
  items.reserve(static_cast<std::size_t>(count));
  for (int number = first; number < first + count; ++number) {
    items.push_back(prefix + std::to_wstring(number));
  }
  return items;
}

std::vector<std::wstring> Speeds() {
  std::vector<std::wstring> items;
  items.reserve(linkselect::kLinkSpeeds.size());
  for (const std::int32_t speed : linkselect::kLinkSpeeds) items.push_back(std::to_wstring(speed));
  return items;
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORSTATIC: {
      const auto control = reinterpret_cast<HWND>(lParam);
      const auto dc = reinterpret_cast<HDC>(wParam);
      if (control == idLabel) {
        SetTextColor(dc, kIdColour);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      if (std::find(counterEdits.begin(), counterEdits.end(), control) != counterEdits.end()) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      RECT edge = item->rcItem;
      DrawEdge(item->hDC, &edge, BDR_RAISEDINNER, BF_RECT);
      return TRUE;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class MainWindow {
 public:
  MainWindow(HINSTANCE instance, int dpi) : instance_(instance), dpi_(dpi) {
    font_ = Face(kFontHeight);
    idFont_ = Face(kIdFontHeight);
    RECT bounds{0, 0, Pixels(kDesignWidth), Pixels(kDesignHeight)};
    AdjustWindowRectEx(&bounds, kFrameStyle, FALSE, kFrameExStyle);
    window_ = CreateWindowExW(kFrameExStyle, kClassName, kTitle, kFrameStyle, Pixels(kDesignLeft),
                              Pixels(kDesignTop), bounds.right - bounds.left,
                              bounds.bottom - bounds.top, nullptr, nullptr, instance, nullptr);
    if (window_ != nullptr) BuildControls();
  }

  HWND Handle() const { return window_; }
  // The first tab stop, which has the focus when the window comes up.
  HWND FirstTabStop() const { return start_; }

 private:
  void BuildControls() {
    AddRadioGroup(L"Порт", Numbered(L"Com", 1, kPortCount), kPortColumns, kPortItem,
                  {295, 0, 336, 80});
    start_ = AddButton(L"Старт", {10, 502, 92, 31});
    AddButton(L"Стоп", {108, 502, 93, 31}, WS_DISABLED);
    AddRadioGroup(L"Частота посылки запросов (мс)", kRateItems, kRateColumns, kRateItem,
                  {295, 167, 346, 297});
    AddCounterRow(L"Всего запросов:", 187, 197);
    AddCounterRow(L"Без ошибок:", 226, 236);
    AddCounterRow(L"Нет ответа от кассы:", 305, 315);
    AddButton(L"Сброс", {207, 502, 92, 31});
    AddButton(L"Выход", {551, 502, 93, 31});
    AddCounterRow(L"Неправильный ответ кассы:", 345, 354);
    AddCounterRow(L"Нет конца блока данных:", 384, 394);
    AddCounterRow(L"Нет контрольной суммы:", 423, 433);
    AddIdPanel({295, 86, 346, 73});
    AddCounterRow(L"Ошибка порта:", 266, 276);
    AddButton(L"Информация о программе", {354, 502, 189, 31});
    AddListGroup(L"Номер ЭККА", {10, 89, 168, 70}, Numbered(L"", 0, kRegisterCount), kRegisterItem,
                 {10, 30, 149, 24});
    AddListGroup(L"Скорость", {30, 0, 198, 80}, Speeds(), kSpeedItem, {10, 30, 178, 24});
    AddButton(L"Тест весового адаптера", {8, 472, 289, 25});
  }

  int Pixels(int design) const { return MulDiv(design, dpi_, kDesignDpi); }

  HFONT Face(int designHeight) const {
    // A negative height asks for the character height; the texts are Russian.
    return CreateFontW(-Pixels(designHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, kFace);
  }

  HWND Add(const wchar_t* windowClass, const std::wstring& text, DWORD style, DWORD exStyle,
           const DesignRect& bounds, HFONT font) {
    HWND control = CreateWindowExW(
        exStyle, windowClass, text.c_str(), kChildStyle | style, Pixels(bounds.left),
        Pixels(bounds.top), Pixels(bounds.width), Pixels(bounds.height), window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(++lastId_)), instance_, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
  }

  HWND AddButton(const wchar_t* caption, const DesignRect& bounds, DWORD state = 0) {
    return Add(WC_BUTTONW, caption, BS_PUSHBUTTON | WS_TABSTOP | state, 0, bounds, font_);
  }

  HWND AddLabel(const wchar_t* caption, const DesignRect& bounds, HFONT font) {
    return Add(WC_STATICW, caption, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, bounds, font);
  }

  // The group box first, so that the controls made after it lie above it.
  void AddGroupBox(const wchar_t* caption, const DesignRect& bounds) {
    Add(WC_BUTTONW, caption, BS_GROUPBOX | WS_CLIPSIBLINGS, 0, bounds, font_);
  }

  void AddCounterRow(const wchar_t* caption, int editTop, int labelTop) {
    counterEdits.push_back(
        Add(WC_EDITW, L"0", ES_LEFT | ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP, WS_EX_CLIENTEDGE,
            {kCounterEditLeft, editTop, kCounterEditWidth, kCounterEditHeight}, font_));
    AddLabel(caption, {0, labelTop, kCounterLabelWidth, kCounterLabelHeight}, font_);
  }

  // The items fill the columns one after another, top to bottom, in equal cells.
  void AddRadioGroup(const wchar_t* caption, const std::vector<std::wstring>& items, int columns,
                     int checked, const DesignRect& bounds) {
    AddGroupBox(caption, bounds);
    const int count = static_cast<int>(items.size());
    const int rows = (count + columns - 1) / columns;
    const int left = bounds.left + kGroupInset;
    const int top = bounds.top + kCaptionBand;
    const int cellWidth = (bounds.width - 2 * kGroupInset) / columns;
    const int cellHeight = (bounds.height - kCaptionBand - kGroupInset) / rows;
    for (int i = 0; i < count; ++i) {
      // The first button starts the group of automatic radio buttons and is its tab stop.
      const DWORD style = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
      HWND button = Add(WC_BUTTONW, items[static_cast<std::size_t>(i)], style, 0,
                        {left + (i / rows) * cellWidth + kButtonIndent,
                         top + (i % rows) * cellHeight, cellWidth - kButtonIndent, cellHeight},
                        font_);
      if (i == checked) SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
    }
  }

  void AddListGroup(const wchar_t* caption, const DesignRect& bounds,
                    const std::vector<std::wstring>& items, int current, const DesignRect& list) {
    AddGroupBox(caption, bounds);
    HWND box = Add(WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0,
                   {bounds.left + list.left, bounds.top + list.top, list.width,
                    list.height + kDroppedListHeight},
                   font_);
    for (const std::wstring& item : items) {
      SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(current), 0);
  }

  void AddIdPanel(const DesignRect& bounds) {
    Add(WC_STATICW, L"", SS_OWNERDRAW | WS_CLIPSIBLINGS, 0, bounds, font_);
    AddLabel(L"Идентификационный номер ЭККА", {bounds.left + 10, bounds.top + 10, 234, 16}, font_);
    idLabel = AddLabel(L"000000  ", {bounds.left + 88, bounds.top + 32, 126, 37}, idFont_);
  }

  HINSTANCE instance_;
  int dpi_;
  HFONT font_ = nullptr;
  HFONT idFont_ = nullptr;
  HWND window_ = nullptr;
  HWND start_ = nullptr;
  int lastId_ = 0;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&controls);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);

  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  const MainWindow window(instance, dpi);
  if (window.Handle() == nullptr) return 1;
  ShowWindow(window.Handle(), show);
  SetFocus(window.FirstTabStop());
  UpdateWindow(window.Handle());

  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(window.Handle(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
