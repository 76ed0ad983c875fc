// Top-level windows: fixed-size forms with modal showing and the activation event.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "control.h"

namespace forms {

class TApplication;
class FormWindow;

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
  int ClientWidth() const { return client_width_; }
  int ClientHeight() const { return client_height_; }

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

  int ModalResult() const { return modal_result_; }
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
  friend class TApplication;
  friend class FormWindow;
  void HandleShown();
  void HandleCloseRequest();
  void HandleWindowActivated();
  TApplication* application_ = nullptr;
  FormWindow* window_ = nullptr;
  int client_width_ = 0;
  int client_height_ = 0;
  int position_left_ = 0;
  int position_top_ = 0;
  bool position_set_ = false;
  TColor color_ = TColor::clBtnFace;
  int modal_result_ = mrNone;
  bool modal_ = false;
};

}  // namespace forms
