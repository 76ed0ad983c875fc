#include "native_window.h"

#include <algorithm>

#include "dib_picture.h"

namespace forms::detail {
namespace {

// The layer's objects of this run; the window set has about a hundred.
std::vector<NativeWidget*>& LiveWidgets() {
  static std::vector<NativeWidget*> widgets;
  return widgets;
}

// A parent hands a child's notifications and colour questions to the child's object.
std::optional<LRESULT> RouteToChild(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      NativeWidget* child = NativeWidget::FromHandle(reinterpret_cast<HWND>(lParam));
      if (child == nullptr || !child->onCommand) return std::nullopt;
      child->onCommand(HIWORD(wParam));
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
      NativeWidget* child = NativeWidget::FromHandle(reinterpret_cast<HWND>(lParam));
      if (child == nullptr || child->backgroundBrush == nullptr) return std::nullopt;
      auto* dc = reinterpret_cast<HDC>(wParam);
      if (child->textColour) SetTextColor(dc, *child->textColour);
      SetBkColor(dc, child->backgroundColour);
      return reinterpret_cast<LRESULT>(child->backgroundBrush);
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

NativeWidget::NativeWidget(HWND window) : window_(window) {
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  LiveWidgets().push_back(this);
}

NativeWidget::~NativeWidget() {
  parts.clear();
  std::erase(LiveWidgets(), this);
  if (window_ == nullptr) return;
  // No message of the window's last moments reaches an object that is going.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  if (original_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
  }
  DestroyWindow(window_);
}

void NativeWidget::ReplaceWindow(HWND window) {
  HWND old = window_;
  SetWindowLongPtrW(old, GWLP_USERDATA, 0);
  if (original_ != nullptr) {
    SetWindowLongPtrW(old, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    original_ = nullptr;
  }
  DestroyWindow(old);
  window_ = window;
  // The new window has neither the font nor the place of the old one.
  font = nullptr;
  placed.reset();
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

NativeWidget* NativeWidget::FromHandle(HWND window) {
  if (window == nullptr) return nullptr;
  return reinterpret_cast<NativeWidget*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void NativeWidget::ForEach(const std::function<void(NativeWidget&)>& visit) {
  // A copy: a visit may make or destroy objects.
  const std::vector<NativeWidget*> widgets = LiveWidgets();
  for (NativeWidget* widget : widgets) {
    if (std::find(LiveWidgets().begin(), LiveWidgets().end(), widget) != LiveWidgets().end()) {
      visit(*widget);
    }
  }
}

LRESULT CALLBACK SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  NativeWidget* self = NativeWidget::FromHandle(window);
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (self->onMessage) {
    if (const auto result = self->onMessage(message, wParam, lParam)) return *result;
  }
  return self->DefaultHandling(message, wParam, lParam);
}

void NativeWidget::Subclass() {
  if (original_ != nullptr) return;
  original_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProcedure)));
}

LRESULT NativeWidget::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  if (original_ != nullptr) return CallWindowProcW(original_, window_, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
      if (onPaint) {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window_, &paint);
        RECT client{};
        GetClientRect(window_, &client);
        onPaint(dc, client);
        EndPaint(window_, &paint);
        return 0;
      }
      break;
    case WM_GETFONT:
      // The layer's own windows draw their texts in it; others ask, as of any control.
      return reinterpret_cast<LRESULT>(font);
    case WM_ERASEBKGND:
      if (backgroundBrush != nullptr) {
        RECT client{};
        GetClientRect(window_, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, backgroundBrush);
        return 1;
      }
      break;
    default:
      if (const auto routed = RouteToChild(message, wParam, lParam)) return *routed;
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK LayerWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  NativeWidget* self = NativeWidget::FromHandle(window);
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (self->onMessage) {
    if (const auto result = self->onMessage(message, wParam, lParam)) return *result;
  }
  return self->DefaultHandling(message, wParam, lParam);
}

}  // namespace forms::detail
