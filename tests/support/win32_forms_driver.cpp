// The window-test driver over Win32: key messages posted to the focused window and handled by
// the layer's message loop, and the state the native controls report.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <iterator>
#include <thread>
#include <utility>

#include "application.h"
#include "form.h"
#include "forms_driver.h"
#include "list_controls.h"
#include "native_window.h"
#include "std_controls.h"
#include "wide_text.h"
#include "win32_events.h"

namespace formsdriver {
namespace {

WPARAM VirtualKey(Key key) {
  switch (key) {
    case Key::Tab:
    case Key::ShiftTab:
      return VK_TAB;
    case Key::Enter:
    case Key::KeypadEnter:
      return VK_RETURN;
    case Key::Escape:
      return VK_ESCAPE;
    case Key::Space:
      return VK_SPACE;
    case Key::Backspace:
      return VK_BACK;
    case Key::Delete:
      return VK_DELETE;
    case Key::Home:
      return VK_HOME;
    case Key::End:
      return VK_END;
    case Key::Left:
      return VK_LEFT;
    case Key::Right:
      return VK_RIGHT;
    case Key::Up:
      return VK_UP;
    case Key::Down:
      return VK_DOWN;
  }
  return 0;
}

// The keypad's Enter is the Return key with the extended-key flag of its key messages.
constexpr LPARAM kExtendedKey = LPARAM{1} << 24;
constexpr BYTE kKeyDown = 0x80;

// Shift held while it lives: posted key messages carry no key state of their own, and the
// keyboard state is what GetKeyState reads while they are handled.
class HeldShift {
 public:
  HeldShift() {
    GetKeyboardState(saved_);
    BYTE held[sizeof(saved_)];
    std::copy(std::begin(saved_), std::end(saved_), std::begin(held));
    held[VK_SHIFT] |= kKeyDown;
    held[VK_LSHIFT] |= kKeyDown;
    SetKeyboardState(held);
  }
  ~HeldShift() { SetKeyboardState(saved_); }
  HeldShift(const HeldShift&) = delete;
  HeldShift& operator=(const HeldShift&) = delete;

 private:
  BYTE saved_[256] = {};
};

// The system's dialog class, which message boxes use.
constexpr const wchar_t* kDialogClass = L"#32770";

BOOL CALLBACK FindShownDialog(HWND window, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  if (lstrcmpW(name, kDialogClass) != 0 || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

HWND VisibleMessageBox() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindShownDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return forms::detail::Narrow(text);
}

// The message box's text is its static control of this identifier, on Windows and in Wine.
constexpr int kMessageBoxTextId = 0xFFFF;

struct IconSearch {
  HICON icon;
  bool found;
};

BOOL CALLBACK FindIcon(HWND child, LPARAM search) {
  auto* wanted = reinterpret_cast<IconSearch*>(search);
  if (reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) != wanted->icon) return TRUE;
  wanted->found = true;
  return FALSE;
}

// The children of a disabled window take no input, though they report themselves enabled.
bool EnabledWithParents(HWND window) {
  for (HWND w = window; w != nullptr && w != GetDesktopWindow(); w = GetAncestor(w, GA_PARENT)) {
    if (!IsWindowEnabled(w)) return false;
  }
  return true;
}

// The designs' pixels per inch.
constexpr double kDesignDpi = 120.0;

// Where the window sits in its parent's client area (on the screen for a top-level window).
ShownRect PlaceOf(HWND window) {
  RECT shown{};
  GetWindowRect(window, &shown);
  if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0) {
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&shown), 2);
  }
  return ShownRect{static_cast<int>(shown.left), static_cast<int>(shown.top),
                   static_cast<int>(shown.right), static_cast<int>(shown.bottom)};
}

struct TooltipSearch {
  HWND owner;
  HWND found;
};

BOOL CALLBACK FindTooltip(HWND window, LPARAM search) {
  auto* wanted = reinterpret_cast<TooltipSearch*>(search);
  wchar_t name[32] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0 || GetWindow(window, GW_OWNER) != wanted->owner)
    return TRUE;
  wanted->found = window;
  return FALSE;
}

constexpr int kLongestHint = 512;

// The text of the window's tool in the tooltip window of its form.
std::string TooltipOf(HWND window) {
  TooltipSearch search{GetAncestor(window, GA_ROOT), nullptr};
  EnumThreadWindows(GetCurrentThreadId(), &FindTooltip, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return {};
  wchar_t text[kLongestHint] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = GetParent(window);
  tool.uId = reinterpret_cast<UINT_PTR>(window);
  tool.lpszText = text;
  SendMessageW(search.found, TTM_GETTEXTW, kLongestHint, reinterpret_cast<LPARAM>(&tool));
  return forms::detail::Narrow(text);
}

// Windows hands mouse input to no disabled or hidden window, nor to the children of one.
void ClickWindow(HWND window) {
  if (!EnabledWithParents(window) || !IsWindowVisible(window)) return;
  RECT client{};
  GetClientRect(window, &client);
  const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, middle);
  PostMessageW(window, WM_LBUTTONUP, 0, middle);
  forms::Application()->ProcessMessages();
}

}  // namespace

// The other program's window lives on a thread of its own: for the window system, activation
// that moves to another thread's window leaves the application as a switch to another program
// does (WM_ACTIVATEAPP).
struct AnotherProgram::Native {
  std::thread thread;
  std::atomic<DWORD> threadId{0};
  HWND window = nullptr;
};

namespace {

constexpr const wchar_t* kOtherProgramClass = L"MelvikTestOtherProgram";
// However a test ends, the other program's thread ends by then.
constexpr auto kOtherProgramLife = std::chrono::seconds{60};
constexpr auto kOtherProgramWake = std::chrono::milliseconds{20};
constexpr auto kActivationLimit = std::chrono::milliseconds{5000};

void RunOtherProgram(std::promise<HWND>& made) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kOtherProgramClass;
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, kOtherProgramClass, L"", WS_OVERLAPPED | WS_CAPTION, 0, 0, 200,
                                100, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (window != nullptr) ShowWindow(window, SW_SHOWNA);
  made.set_value(window);
  const auto end = std::chrono::steady_clock::now() + kOtherProgramLife;
  MSG message{};
  bool quit = false;
  while (!quit && std::chrono::steady_clock::now() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(kOtherProgramWake.count()),
                              QS_ALLINPUT);
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) quit = true;
      DispatchMessageW(&message);
    }
  }
  if (window != nullptr) DestroyWindow(window);
}

}  // namespace

AnotherProgram::AnotherProgram() : native_(std::make_unique<Native>()) {
  std::promise<HWND> made;
  std::future<HWND> window = made.get_future();
  native_->thread = std::thread([this, &made] {
    native_->threadId = GetCurrentThreadId();
    RunOtherProgram(made);
  });
  native_->window = window.get();
  // The application holds the foreground, so it may hand it to the other window.
  if (native_->window != nullptr) SetForegroundWindow(native_->window);
  win32test::PumpUntil([this] { return Active(); }, kActivationLimit);
}

AnotherProgram::~AnotherProgram() {
  PostThreadMessageW(native_->threadId, WM_QUIT, 0, 0);
  native_->thread.join();
  forms::Application()->ProcessMessages();
}

bool AnotherProgram::Active() const {
  return native_->window != nullptr && GetForegroundWindow() == native_->window;
}

int DrawnTextWidth(const forms::TLabel* label) {
  HWND window = win32test::HandleOf(label);
  const std::wstring text = forms::detail::Widen(label->Caption());
  HDC dc = GetDC(window);
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
  RECT bounds{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
            DT_LEFT | DT_TOP | DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE | DT_CALCRECT);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return static_cast<int>(bounds.right - bounds.left);
}

int ShownWidth(const forms::TControl* control) {
  RECT client{};
  GetClientRect(win32test::HandleOf(control), &client);
  return static_cast<int>(client.right - client.left);
}

// Wine's own export, which Windows' ntdll.dll does not have.
bool UnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::optional<std::string> PlatformKeeps(PlatformRule rule) {
  switch (rule) {
    case PlatformRule::ComboHeightFromFont:
      return "a Win32 drop-down combo box sizes its selection field from its font, whatever "
             "height it is given";
    case PlatformRule::StretchSmoothsAcrossPixels:
      if (!UnderWine()) return std::nullopt;
      return "Wine's halftone stretching blends the neighbouring pixels of an enlarged picture "
             "over tens of screen pixels; Windows fills a block of one colour per pixel";
    case PlatformRule::FaceNarrowsInWholeSteps:
      return "GDI narrows a face in whole steps of its average character width (lfWidth), "
             "and the narrowest one allowed still leaves this text wider than its room";
  }
  return std::nullopt;
}

double ScreenScale() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi / kDesignDpi;
}

ShownRect ShownBounds(const forms::TControl* control) {
  return PlaceOf(win32test::HandleOf(control));
}

ShownRect ShownClientArea(const forms::TControl* container) {
  RECT client{};
  GetClientRect(win32test::HandleOf(container), &client);
  return ShownRect{static_cast<int>(client.left), static_cast<int>(client.top),
                   static_cast<int>(client.right), static_cast<int>(client.bottom)};
}

bool ShownInside(const forms::TControl* child, const forms::TControl* container) {
  return IsChild(win32test::HandleOf(container), win32test::HandleOf(child)) != FALSE;
}

ShownSize ShownClientSize(const forms::TForm* form) {
  RECT client{};
  GetClientRect(win32test::HandleOf(form), &client);
  return ShownSize{static_cast<int>(client.right), static_cast<int>(client.bottom)};
}

ShownPoint ShownPosition(const forms::TForm* form) {
  const ShownRect place = PlaceOf(win32test::HandleOf(form));
  return ShownPoint{place.left, place.top};
}

std::string ShownCaption(const forms::TForm* form) { return TextOf(win32test::HandleOf(form)); }

// The minimise and maximise boxes show only on a title bar with a system menu.
TitleBar ShownTitleBar(const forms::TForm* form) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(win32test::HandleOf(form), GWL_STYLE));
  const bool menu = (style & WS_SYSMENU) != 0;
  // The close box belongs to the system menu.
  return TitleBar{(style & WS_CAPTION) == WS_CAPTION,
                  menu,
                  menu,
                  menu && (style & WS_MINIMIZEBOX) != 0,
                  menu && (style & WS_MAXIMIZEBOX) != 0,
                  (style & WS_THICKFRAME) != 0};
}

ShownFontView ShownFont(const forms::TControl* control) {
  HWND window = win32test::HandleOf(control);
  auto* font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  LOGFONTW face{};
  GetObjectW(font, sizeof(face), &face);
  // The face the font mapper chose, as a device context reports it.
  HDC dc = GetDC(window);
  HGDIOBJ previous = SelectObject(dc, font);
  wchar_t chosen[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, chosen);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return ShownFontView{std::abs(static_cast<int>(face.lfHeight)), face.lfWeight >= FW_BOLD,
                       face.lfItalic != 0, face.lfUnderline != 0, forms::detail::Narrow(chosen)};
}

std::optional<forms::TColor> ShownPixel(const forms::TControl* control, int x, int y) {
  HWND window = win32test::HandleOf(control);
  HDC dc = GetDC(window);
  const COLORREF shown = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  if (shown == CLR_INVALID) return std::nullopt;
  return forms::ColorFromRgb(GetRValue(shown), GetGValue(shown), GetBValue(shown));
}

bool HoldsTheKeyboard(const forms::TForm* form) {
  return GetActiveWindow() == win32test::HandleOf(form);
}

bool HoldsTheFocus(const forms::TControl* control) {
  HWND window = win32test::HandleOf(control);
  HWND focus = GetFocus();
  return focus != nullptr && (focus == window || IsChild(window, focus) != FALSE);
}

bool ShownEnabled(const forms::TControl* control) {
  return IsWindowEnabled(win32test::HandleOf(control)) != FALSE;
}

bool ShownVisible(const forms::TControl* control) {
  return IsWindowVisible(win32test::HandleOf(control)) != FALSE;
}

bool EnabledWithItsWindows(const forms::TControl* control) {
  return EnabledWithParents(win32test::HandleOf(control));
}

std::string ShownHint(const forms::TControl* control) {
  return TooltipOf(win32test::HandleOf(control));
}

std::string ShownItemHint(const forms::TRadioGroup* group, int index) {
  return TooltipOf(group->ItemWidget(index)->Handle());
}

void Click(forms::TControl* control) { ClickWindow(win32test::HandleOf(control)); }

void ClickItem(const forms::TRadioGroup* group, int index) {
  ClickWindow(group->ItemWidget(index)->Handle());
}

void PressCloseBox(forms::TForm* form) {
  SendMessageW(win32test::HandleOf(form), WM_SYSCOMMAND, SC_CLOSE, 0);
}

void ActivateWindowOf(forms::TForm* form) {
  SetForegroundWindow(win32test::HandleOf(form));
  forms::Application()->ProcessMessages();
}

std::optional<MessageBoxView> ShownMessageBox() {
  HWND box = VisibleMessageBox();
  if (box == nullptr) return std::nullopt;
  IconSearch error{LoadIconW(nullptr, IDI_ERROR), false};
  EnumChildWindows(box, &FindIcon, reinterpret_cast<LPARAM>(&error));
  return MessageBoxView{TextOf(box), TextOf(GetDlgItem(box, kMessageBoxTextId)), error.found};
}

bool MessageBoxOwnedBy(const forms::TForm* form) {
  HWND box = VisibleMessageBox();
  return box != nullptr && GetWindow(box, GW_OWNER) == win32test::HandleOf(form);
}

bool PressOkInMessageBox() {
  HWND box = VisibleMessageBox();
  if (box == nullptr) return false;
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return true;
}

// The watched window's procedure is replaced by one that counts its paints and hands every
// message on; the watch puts the previous one back. Button and static controls paint at once
// when their text is set, without WM_PAINT: a new text counts as a paint of theirs.
struct PaintWatch::Native {
  HWND window = nullptr;
  WNDPROC previous = nullptr;
  bool paintsOnNewText = false;
  int paints = 0;
};

namespace {

constexpr const wchar_t* kWatchProperty = L"MelvikTestPaintWatch";

bool IsOfClass(HWND window, const wchar_t* name) {
  wchar_t shown[32] = {};
  GetClassNameW(window, shown, static_cast<int>(std::size(shown)));
  return lstrcmpiW(shown, name) == 0;
}

LRESULT CALLBACK CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* watch = static_cast<PaintWatch::Native*>(GetPropW(window, kWatchProperty));
  if (message == WM_PAINT || (message == WM_SETTEXT && watch->paintsOnNewText)) ++watch->paints;
  return CallWindowProcW(watch->previous, window, message, wParam, lParam);
}

}  // namespace

PaintWatch::PaintWatch(const forms::TControl* control) : native_(std::make_unique<Native>()) {
  native_->window = win32test::HandleOf(control);
  native_->paintsOnNewText =
      IsOfClass(native_->window, WC_BUTTONW) || IsOfClass(native_->window, WC_STATICW);
  SetPropW(native_->window, kWatchProperty, native_.get());
  native_->previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      native_->window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProcedure)));
}

PaintWatch::~PaintWatch() {
  SetWindowLongPtrW(native_->window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(native_->previous));
  RemovePropW(native_->window, kWatchProperty);
}

int PaintWatch::Paints() const { return native_->paints; }

void PumpFor(std::chrono::milliseconds duration) { win32test::PumpFor(duration); }

namespace {

constexpr UINT kRunMessage = WM_APP + 21;
constexpr const wchar_t* kPostClass = L"MelvikTestPostedWork";

// The posted work travels in the message's lParam, and is run and deleted when handled.
LRESULT CALLBACK RunPostedWork(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunMessage) return DefWindowProcW(window, message, wParam, lParam);
  const std::unique_ptr<std::function<void()>> work(
      reinterpret_cast<std::function<void()>*>(lParam));
  (*work)();
  return 0;
}

// A message-only window of the test's thread, made once.
HWND PostWindow() {
  static HWND window = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &RunPostedWork;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kPostClass;
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, kPostClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           windowClass.hInstance, nullptr);
  }();
  return window;
}

}  // namespace

void PostToTheLoop(std::function<void()> work) {
  auto* posted = new std::function<void()>(std::move(work));
  if (PostMessageW(PostWindow(), kRunMessage, 0, reinterpret_cast<LPARAM>(posted)) == FALSE) {
    delete posted;
  }
}

// Tests the predicate before the deadline, so a zero timeout still succeeds if it already holds,
// and pumps messages for about a millisecond between tests.
bool WaitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!predicate()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    win32test::PumpFor(std::chrono::milliseconds{1});
  }
  return true;
}

void PressKey(forms::TControl*, Key key) {
  if (key == Key::KeypadEnter) {
    win32test::PressKey(VK_RETURN, kExtendedKey);
  } else if (key == Key::ShiftTab) {
    const HeldShift shift;
    win32test::PressKey(VK_TAB);
  } else {
    win32test::PressKey(VirtualKey(key));
  }
}

void TypeText(forms::TControl*, std::string_view utf8Text) {
  win32test::TypeText(forms::detail::Widen(utf8Text));
}

// For an edit control, a start of 0 and an end of -1 select the whole text. SendMessageW returns
// only after the message is handled, so no pumping is needed.
void SelectAllText(forms::TControl*) { SendMessageW(GetFocus(), EM_SETSEL, 0, -1); }

bool TextSelected(const forms::TControl* edit) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(win32test::HandleOf(edit), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  return start != end;
}

// Both messages go to the window focused now and stay queued, as the loop is not run here. Unlike
// PressKey, the key up does not follow a focus change made by the key down.
void QueueKeyPress(forms::TControl*, Key key) {
  HWND focus = GetFocus();
  PostMessageW(focus, WM_KEYDOWN, VirtualKey(key), 0);
  PostMessageW(focus, WM_KEYUP, VirtualKey(key), 0);
}

// Asks the native button itself for its check state, so the result is what the window holds.
bool ItemShownChecked(const forms::TRadioGroup* group, int index) {
  return SendMessageW(group->ItemWidget(index)->Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int FocusedItem(const forms::TRadioGroup* group) {
  for (int i = 0; i < static_cast<int>(group->Items().size()); ++i) {
    if (group->ItemWidget(i)->Handle() == GetFocus()) return i;
  }
  return -1;
}

void SetItemTakesInput(const forms::TRadioGroup* group, int index, bool takesInput) {
  EnableWindow(group->ItemWidget(index)->Handle(), takesInput ? TRUE : FALSE);
}

ShownRect ShownItemBounds(const forms::TRadioGroup* group, int index) {
  return PlaceOf(group->ItemWidget(index)->Handle());
}

bool TakesTypedText(const forms::TComboBox* box) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(win32test::HandleOf(box), GWL_STYLE));
  return (style & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST;
}

int ShownSelection(const forms::TComboBox* box) {
  const LRESULT selected = SendMessageW(win32test::HandleOf(box), CB_GETCURSEL, 0, 0);
  // CB_ERR means that no item is selected.
  return selected == CB_ERR ? -1 : static_cast<int>(selected);
}

}  // namespace formsdriver
