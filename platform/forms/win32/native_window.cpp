#include "native_window.h"

#include <algorithm>

#include "dib_picture.h"
#include "window_classes.h"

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
      // For a control's notification lParam is its handle; for a menu or accelerator it is 0,
      // which finds no child and leads to the default.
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
      // This colour lies directly behind the characters and the returned brush fills the rest, so
      // the two have to agree.
      SetBkColor(dc, child->backgroundColour);
      return reinterpret_cast<LRESULT>(child->backgroundBrush);
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

WindowRecipe RecipeOf(const wchar_t* className, DWORD style, DWORD exStyle, std::wstring text) {
  WindowRecipe recipe;
  recipe.className = className;
  recipe.style = style;
  recipe.exStyle = exStyle;
  recipe.text = std::move(text);
  return recipe;
}

NativeWidget::NativeWidget(HWND window) {
  Bind(window);
  LiveWidgets().push_back(this);
}

NativeWidget::NativeWidget(WindowRecipe recipe, NativeWidget* parent)
    : parent_(parent), recipe_(std::move(recipe)) {
  LiveWidgets().push_back(this);
}

void NativeWidget::Bind(HWND window) {
  window_ = window;
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

HWND NativeWidget::Handle() const {
  // Making the window changes what the object holds, not what it stands for.
  if (window_ == nullptr && recipe_) const_cast<NativeWidget*>(this)->Make();
  return window_;
}

const NativeWidget* NativeWidget::Top() const {
  const NativeWidget* top = this;
  while (top->parent_ != nullptr) top = top->parent_;
  return top;
}

namespace {

// A window takes input when its own flag and those of its parents up to the form allow it.
bool EnabledWithParents(const NativeWidget& widget) {
  for (const NativeWidget* w = &widget; w != nullptr && !w->isForm; w = w->Parent()) {
    if (!w->ownEnabled) return false;
  }
  return true;
}

}  // namespace

// A new child window goes below its siblings (on Windows as under Wine): the siblings made
// before it that have no window yet are made first, so that the order is the one the controls
// were made in; a group box is made after all the others, below them.
void NativeWidget::MakeSiblingsBefore() {
  const std::vector<NativeWidget*> widgets = LiveWidgets();
  const bool belowSiblings = recipe_->belowSiblings;
  for (NativeWidget* other : widgets) {
    if (other == this && !belowSiblings) break;
    if (other != this && other->recipe_ && other->parent_ == parent_ &&
        !other->recipe_->belowSiblings) {
      other->Handle();
    }
  }
}

void NativeWidget::Make() {
  HWND parentWindow = parent_ != nullptr ? parent_->Handle() : nullptr;
  MakeSiblingsBefore();
  const WindowRecipe recipe = std::move(*recipe_);
  recipe_.reset();
  DWORD style = recipe.style;
  if (!EnabledWithParents(*this)) style |= WS_DISABLED;
  Bind(CreateChild(recipe.className, style, recipe.exStyle, parentWindow, recipe.text,
                   recipe.bounds));
  // As the calls would have given them: the font without a redraw (nothing is shown yet).
  if (font != nullptr) SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (subclassWhenMade_) {
    subclassWhenMade_ = false;
    Subclass();
  }
  if (recipe.checked) SendMessageW(window_, BM_SETCHECK, BST_CHECKED, 0);
}

void MakePendingWindows(const NativeWidget* form) {
  NativeWidget::ForEach([form](NativeWidget& widget) {
    if (widget.Pending() != nullptr && widget.Top() == form) widget.Handle();
  });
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
  // The cast relies on user data being either 0 or a pointer set by this class.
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
    // An optional holding 0 is still an answer; only an empty one lets the handling go on.
    if (const auto result = self->onMessage(message, wParam, lParam)) return *result;
  }
  return self->DefaultHandling(message, wParam, lParam);
}

void NativeWidget::Subclass() {
  if (window_ == nullptr) {
    subclassWhenMade_ = true;
    return;
  }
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
