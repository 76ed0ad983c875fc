// Top-level windows: fixed-size forms with modal showing and the activation event.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "control.h"

namespace forms {

class TApplication;

enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize };

// Modal results.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

// A window with a fixed single border, owned by the application. A window unit derives from
// it, builds its controls in its constructor and then calls DoCreate(), which runs OnCreate.
//
// OnActivate runs when the form becomes the application's active form while no form or a
// different one was active, and once each time ShowModal shows it; not when a modal window or
// a message box that it opened closes, nor when the focus comes back from another program.
class TForm : public TWinControl {
 public:
  explicit TForm(TApplication* owner);
  ~TForm() override;

  std::string Caption() const;
  void SetCaption(std::string_view caption);

  // SetBounds on a form places the window (left, top) and sizes its client area.
  // The client area in design pixels; the window cannot be resized.
  void SetClientSize(int width, int height);
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }

  // The window's screen position in design pixels.
  void SetPosition(int left, int top);

  // Without biSystemMenu the title bar shows no buttons at all.
  void SetBorderIcons(std::initializer_list<TBorderIcon> icons);

  TColor Color() const { return color_; }
  void SetColor(TColor color);

  bool Visible() const override;
  void SetVisible(bool visible) override;
  // Shows the form and asks the window system to make it the active window.
  void Show();
  void Hide();

  // Shows the form, disables every other form and runs messages until the form closes; then
  // hides it, restores the other forms and gives the focus back to the window that had it.
  // Returns the modal result; a form that is visible already is left alone (mrNone).
  int ShowModal();
  // On a modally shown form: ends ShowModal once the running handler has returned. On the
  // main form: ends the application. Otherwise: hides the form.
  void Close();

  int ModalResult() const { return modalResult_; }
  // A non-zero result ends a modal showing, as Close does.
  void SetModalResult(int result);
  bool Modal() const { return modal_; }

  TNotifyEvent OnCreate;
  TNotifyEvent OnActivate;
  TNotifyEvent OnShow;

 protected:
  // Runs OnCreate; called by the unit's constructor after it built its controls. An exception
  // from OnCreate leaves the constructor.
  void DoCreate();

  void ApplyGeometry() override;

 private:
  bool AwaitsFirstShowing() const override { return !shownOnce_; }
  // While this form is modal the others take no input; their own state comes back after.
  void BlockOtherForms();
  void UnblockOtherForms();
  // The opener of a modal showing takes the activation and its focused control back.
  void RestoreFocus();
  // Before the window goes on the screen: the tab order, the first focus, OnShow.
  void HandleShown();
  // Notifications from the window system.
  void HandleCloseRequest();
  void HandleWindowActivated();
  TApplication* application_ = nullptr;
  // The forms this one blocked while it is modal.
  std::vector<TForm*> blockedForms_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  int positionLeft_ = 0;
  int positionTop_ = 0;
  bool positionSet_ = false;
  TColor color_ = TColor::clBtnFace;
  int modalResult_ = mrNone;
  bool modal_ = false;
  // Set as the window first goes on the screen; until then layout waits (LayOutDeferred).
  bool shownOnce_ = false;
};

}  // namespace forms
