// Push buttons, labels and edit boxes.
#pragma once

#include <string>
#include <string_view>

#include "control.h"
#include "geometry.h"

namespace forms {

// A push button; Space, Enter and a mouse click raise OnClick.
class TButton : public TControl {
 public:
  explicit TButton(TWinControl* parent);

  std::string Caption() const;
  void SetCaption(std::string_view caption);

  // Raises OnClick as a click would (when the button is enabled).
  void Click();

  TNotifyEvent OnClick;
};

// A text label. With AutoSize (the default) it sizes itself to its text, keeping its left and
// top; without it, it keeps its design bounds. An auto-sized text that would run past the
// parent's client area is drawn in a face condensed just enough to fit (not below
// detail::kNarrowestStretch); a text that fits keeps the face as designed. In a form that has
// never been shown the fit waits for the form's first showing.
class TLabel : public TControl {
 public:
  explicit TLabel(TWinControl* parent);

  std::string Caption() const;
  void SetCaption(std::string_view caption);

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors);

  // A transparent label lets its parent show through; otherwise it fills its area with the
  // parent's colour.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

 protected:
  void ApplyGeometry() override;
  void ApplyFont() override;
  void ParentResized(int widthChange, int heightChange) override;
  void LayOutDeferred() override;

 private:
  void FitToText();
  void CondenseToFit(int room);
  bool autoSize_ = true;
  // A fit asked for while the form had never been shown, done at its first showing.
  bool fitPending_ = false;
  bool transparent_ = false;
  TAnchors anchors_;
};

// A single-line edit box.
class TEdit : public TControl {
 public:
  explicit TEdit(TWinControl* parent);

  std::string Text() const;
  void SetText(std::string_view text);

  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);

 protected:
  TEdit(TWinControl* parent, detail::NativeWidget* widget);
};

// An edit box with an edit mask. Mask characters: '0' a required digit, '9' an optional digit;
// every other character is a literal. Text() always yields one character per mask position:
// an empty digit position reads as a blank, so the literals never move. The mask governs what
// is typed; an assigned text keeps its characters in their places (mask_text.h).
class TMaskEdit : public TEdit {
 public:
  explicit TMaskEdit(TWinControl* parent);

  std::string EditMask() const { return editMask_; }
  void SetEditMask(std::string_view mask);

  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int maxLength);

  std::string Text() const;
  void SetText(std::string_view text);

 private:
  std::string editMask_;
  int maxLength_ = 0;
};

}  // namespace forms
