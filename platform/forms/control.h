// Controls and containers: design geometry, enabled/visible flags, focus, tab order, fonts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics.h"
#include "native_widget.h"
#include "object.h"
#include "text_fit.h"

namespace forms {

class TWinControl;

// A control over one native widget, owned by its parent container. Geometry is given in design
// pixels (120 pixels per inch) relative to the parent and laid out scaled to the screen.
class TControl : public TComponent {
 public:
  ~TControl() override;

  void SetBounds(int left, int top, int width, int height);
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The control's own flag: a disabled parent window does not change it.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // The control's own flag: true for a shown control inside a hidden window.
  virtual bool Visible() const;
  virtual void SetVisible(bool visible);

  void SetFocus();
  // True when this control holds the keyboard focus of the application's active form.
  bool Focused() const;

  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop);

  std::string Hint() const { return hint_; }
  void SetHint(std::string_view hint);  // shown as the tooltip

  // The own font when one was set, otherwise the parent's.
  TFont Font() const;
  void SetFont(const TFont& font);

  // Paints the control at once instead of at the next idle moment.
  void Repaint();

  TWinControl* Parent() const { return parent_; }
  detail::NativeWidget* Widget() const { return widget_; }

 protected:
  // widget becomes the control's; a parent's widget becomes its native parent.
  TControl(TWinControl* parent, detail::NativeWidget* widget, bool tabStop);
  // A top-level control (a form): owned by owner, without a parent.
  TControl(TComponent* owner, detail::NativeWidget* widget);

  // The widget that takes the keyboard focus for this control.
  virtual detail::NativeWidget* FocusTarget() const;
  // Called after the parent was given new bounds (differences in design pixels).
  virtual void ParentResized(int widthChange, int heightChange);
  // Applies TabStop to the widgets of this control.
  virtual void ApplyTabStop();

  // Places the widget at the design bounds scaled to the screen.
  virtual void ApplyGeometry();
  // Applies the effective font to the widget; a container passes it on to the children that
  // have none of their own.
  virtual void ApplyFont();

  // The face's width in percent of its designed width, 100 as designed: a control may
  // condense its face so that its text fits its place. Children do not follow it.
  int FontStretch() const { return fontStretch_; }
  void SetFontStretch(int percent);

  // Whether the control's form has never been on the screen. Like the window system's own
  // layout, what only shows there (a label's fit to its text) waits for the first showing.
  bool FormAwaitsFirstShowing() const;
  // Lays out now what waited for the form's first showing; a container passes it on.
  virtual void LayOutDeferred();

 private:
  friend class TWinControl;
  // The container at the top of the control's parents (its form); nullptr for a form.
  const TWinControl* Form() const;
  // The own font (or, without one, the parent's) at the control's stretch.
  void ApplyWidgetFont();

  TWinControl* parent_ = nullptr;
  detail::NativeWidget* widget_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool enabled_ = true;
  int tabOrder_ = -1;
  bool tabStop_ = false;
  std::string hint_;
  std::optional<TFont> ownFont_;
  int fontStretch_ = detail::kDesignedStretch;
  bool focusable_ = false;
};

// A control that holds others.
class TWinControl : public TControl {
 public:
  ~TWinControl() override;

  // From now on Tab and Shift+Tab in this form's window walk its controls by TabOrder within
  // every container, depth first, passing over those that cannot take the focus now.
  void ApplyTabOrder();

 protected:
  TWinControl(TWinControl* parent, detail::NativeWidget* widget, bool tabStop);
  TWinControl(TComponent* owner, detail::NativeWidget* widget);

  // The first enabled, visible tab stop in tab order, or nullptr.
  TControl* FirstTabStop() const;

  void ApplyFont() override;
  void LayOutDeferred() override;

 private:
  friend class TControl;
  // A form says here whether it has never been shown; other containers ask their form.
  virtual bool AwaitsFirstShowing() const { return false; }
  void AddChild(TControl* child);
  void RemoveChild(TControl* child);
  void CollectTabChain(std::vector<TControl*>& chain) const;
  // Whether the control is a tab stop that takes the focus now, shown within this container.
  bool TakesTabFocusNow(const TControl* control) const;
  // The tab stop that Tab (backward: Shift+Tab) moves to from the nearest control that
  // holdsFrom tells holds it, or from none.
  TControl* NextTabStop(const std::function<bool(const detail::NativeWidget*)>& holdsFrom,
                        bool backward) const;
  std::vector<TControl*> ChildrenInTabOrder() const;
  std::vector<TControl*> children_;
};

}  // namespace forms
