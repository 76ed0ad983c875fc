// The Win32 backend makes a control's window when it is first needed, with everything the
// control was given until then: the window then shows it all, as if each call had reached it.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "forms.h"
#include "gdi_cache.h"
#include "layer_windows.h"
#include "native_window.h"
#include "test_form.h"
#include "win32_api.h"

namespace {

using forms::detail::ScaleToScreen;

// Gives controls their properties while their form is still hidden, then asks Windows itself
// whether the windows made later carry them. Each table entry pairs a build function with a check;
// the parameterized test builds, asserts that the control is still pending, shows the form,
// asserts that it no longer is, and only then checks. That order matters, because reading a
// pending control's handle makes its window. The plain tests cover when and in which order windows
// are made, and a thread hook counts creations where none may happen.
constexpr int kLeft = 12;
constexpr int kTop = 34;
constexpr int kWidth = 110;
constexpr int kHeight = 28;
constexpr const char* kText = "Старт";
// The same text as kText, in the wide form that GetWindowTextW returns. The checks compare one
// with the other, so the two must change together.
constexpr const wchar_t* kWideText = L"Старт";
const forms::TFont kBigFont{.Name = "MS Sans Serif", .Height = 20, .Color = forms::TColor::clRed};

// A non-null pending record means that the window has not been made yet.
bool Pending(const forms::TControl* control) { return control->Widget()->Pending() != nullptr; }

// Reading the handle counts as a first need: on a pending control it makes the window, and its
// parent's before it. A test that wants to see the pending state has to call Pending first.
HWND WindowOf(const forms::TControl* control) { return control->Widget()->Handle(); }

// Goes through WindowOf, so it too makes the window of a pending control.
LONG_PTR StyleOf(const forms::TControl* control) {
  return GetWindowLongPtrW(WindowOf(control), GWL_STYLE);
}

// The window's place in its parent's client area.
RECT PlaceOf(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  // Maps the RECT as two points, its top-left and bottom-right corners, from screen coordinates to
  // the parent's client area. With a client area that begins at 100, 200 on the screen, a window
  // at 112, 234 comes out at 12, 34.
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

std::wstring TextOfWindow(HWND window) {
  // Room for 63 characters and the terminator; longer text comes back cut. The zeroed buffer makes
  // a failed read an empty string.
  wchar_t text[64] = {};
  GetWindowTextW(window, text, static_cast<int>(std::size(text)));
  return text;
}

// The windows of the calling thread made while it lives.
class WindowsMade {
 public:
  WindowsMade() {
    // The hook procedure is a static function with no object to reach, so the count is shared by
    // the whole class. Each new watcher sets it back to zero, which is why only one may live at a
    // time.
    count_ = 0;
    // The thread id limits the hook to the calling thread, and with a procedure inside this
    // program no module handle is needed.
    hook_ = SetWindowsHookExW(WH_CBT, &Count, nullptr, GetCurrentThreadId());
  }
  ~WindowsMade() { UnhookWindowsHookEx(hook_); }
  WindowsMade(const WindowsMade&) = delete;
  WindowsMade& operator=(const WindowsMade&) = delete;

  // Without a hook the count would stay at zero and a check for no windows would pass for nothing,
  // so a test asserts this before it relies on Count.
  bool Watching() const { return hook_ != nullptr; }
  int Count() const { return count_; }

 private:
  static LRESULT CALLBACK Count(int code, WPARAM wParam, LPARAM lParam) {
    // Windows sends this code for child windows as well as top-level ones, so the parts of a
    // compound control would be counted too.
    if (code == HCBT_CREATEWND) ++count_;
    // The result decides whether the window may be created: a nonzero value would stop it. Handing
    // on the chain's answer keeps the watcher from changing what it watches.
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline int count_ = 0;
  HHOOK hook_ = nullptr;
};

// One property given before the window exists: the control that is given it in a hidden
// form, and what its window shows once the form is shown.
struct PropertyCase {
  // Becomes part of the test's name, so it has to be unique in the table and made of letters,
  // digits and underscores.
  const char* name;
  // Returns the control to check, which need not sit directly on the form: one case returns a
  // button inside a panel.
  std::function<forms::TControl*(forms::TForm* form)> build;
  // Runs after the form was shown, when reading the handle no longer makes anything.
  std::function<void(const forms::TControl* control)> check;
};

forms::TButton* NewButton(forms::TForm* form) {
  auto* button = new forms::TButton(form);
  button->SetCaption(kText);
  button->SetBounds(kLeft, kTop, kWidth, kHeight);
  return button;
}

// An edit box given its text before its bounds, as the counters are.
forms::TEdit* NewEdit(forms::TForm* form, bool readOnly) {
  auto* edit = new forms::TEdit(form);
  edit->SetReadOnly(readOnly);
  edit->SetText(kText);
  edit->SetBounds(kLeft, kTop, kWidth, kHeight);
  return edit;
}

void ExpectTextWithCursorAtStart(HWND edit) {
  EXPECT_EQ(TextOfWindow(edit), kWideText);
  // Both ends start at 1 so that the edit has to overwrite them; if the message wrote nothing, the
  // checks for 0 would fail instead of passing by chance. Two zeros mean an empty selection with
  // the cursor before the first character.
  DWORD start = 1;
  DWORD end = 1;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0U);
  EXPECT_EQ(end, 0U);
}

// A build function must leave its control pending, or the test stops at its first assertion. So
// none of them reads a handle or gives a combo box its entries, as both make the window.
const std::vector<PropertyCase> kPropertyCases{
    {"Bounds", NewButton,
     [](const forms::TControl* control) {
       const RECT place = PlaceOf(WindowOf(control));
       EXPECT_EQ(place.left, ScaleToScreen(kLeft));
       EXPECT_EQ(place.top, ScaleToScreen(kTop));
       // Size is compared apart from position because each is scaled and rounded by itself:
       // scaling 12 and 110 one by one need not give the same right edge as scaling 122.
       EXPECT_EQ(place.right - place.left, ScaleToScreen(kWidth));
       EXPECT_EQ(place.bottom - place.top, ScaleToScreen(kHeight));
     }},
    {"Text", NewButton,
     [](const forms::TControl* control) { EXPECT_EQ(TextOfWindow(WindowOf(control)), kWideText); }},
    {"OwnFont",
     [](forms::TForm* form) {
       forms::TButton* button = NewButton(form);
       button->SetFont(kBigFont);
       return button;
     },
     [](const forms::TControl* control) {
       const auto font = reinterpret_cast<HFONT>(SendMessageW(WindowOf(control), WM_GETFONT, 0, 0));
       // This compares handles, not font properties, so it holds only while FontFor returns the
       // same HFONT for the same font, DPI and stretch.
       EXPECT_EQ(font, forms::detail::FontFor(kBigFont, forms::detail::CurrentDpi(),
                                              forms::detail::kDesignedStretch));
     }},
    {"ParentsFont", NewButton,
     [](const forms::TControl* control) {
       const auto font = reinterpret_cast<HFONT>(SendMessageW(WindowOf(control), WM_GETFONT, 0, 0));
       EXPECT_EQ(font,
                 forms::detail::FontFor(control->Parent()->Font(), forms::detail::CurrentDpi(),
                                        forms::detail::kDesignedStretch));
     }},
    {"Disabled",
     [](forms::TForm* form) {
       forms::TButton* button = NewButton(form);
       button->SetEnabled(false);
       return button;
     },
     [](const forms::TControl* control) {
       EXPECT_EQ(IsWindowEnabled(WindowOf(control)), FALSE);
       EXPECT_NE(StyleOf(control) & WS_DISABLED, 0);
     }},
    {"InsideADisabledPanel",
     [](forms::TForm* form) {
       auto* panel = new forms::TPanel(form);
       panel->SetBounds(0, 0, 200, 100);
       panel->SetEnabled(false);
       auto* button = new forms::TButton(panel);
       button->SetBounds(kLeft, kTop, kWidth, kHeight);
       return button;
     },
     [](const forms::TControl* control) {
       // The button's own property stays true although its window is disabled. Windows does not
       // set the disabled state of a child along with its parent's, so the button's window must
       // have been given it.
       EXPECT_TRUE(control->Enabled());
       EXPECT_EQ(IsWindowEnabled(WindowOf(control)), FALSE);
     }},
    {"Enabled", NewButton,
     [](const forms::TControl* control) { EXPECT_NE(IsWindowEnabled(WindowOf(control)), FALSE); }},
    {"Hidden",
     [](forms::TForm* form) {
       forms::TButton* button = NewButton(form);
       button->SetVisible(false);
       return button;
     },
     [](const forms::TControl* control) {
       // The form is visible by now, so the answer can only come from the button: IsWindowVisible
       // is also false when a parent is hidden.
       EXPECT_EQ(IsWindowVisible(WindowOf(control)), FALSE);
       EXPECT_FALSE(control->Visible());
     }},
    {"Shown", NewButton,
     [](const forms::TControl* control) {
       EXPECT_NE(IsWindowVisible(WindowOf(control)), FALSE);
       EXPECT_NE(StyleOf(control) & WS_VISIBLE, 0);
     }},
    {"NoTabStop",
     [](forms::TForm* form) {
       forms::TButton* button = NewButton(form);
       button->SetTabStop(false);
       return button;
     },
     [](const forms::TControl* control) { EXPECT_EQ(StyleOf(control) & WS_TABSTOP, 0); }},
    {"ReadOnlyEdit",
     [](forms::TForm* form) {
       auto* edit = new forms::TEdit(form);
       edit->SetReadOnly(true);
       edit->SetBounds(kLeft, kTop, kWidth, kHeight);
       return edit;
     },
     [](const forms::TControl* control) { EXPECT_NE(StyleOf(control) & ES_READONLY, 0); }},
    {"ReadOnlyEditText", [](forms::TForm* form) { return NewEdit(form, true); },
     [](const forms::TControl* control) { ExpectTextWithCursorAtStart(WindowOf(control)); }},
    {"EditableEditText", [](forms::TForm* form) { return NewEdit(form, false); },
     [](const forms::TControl* control) { ExpectTextWithCursorAtStart(WindowOf(control)); }},
    {"PickOnlyComboBox",
     [](forms::TForm* form) {
       auto* box = new forms::TComboBox(form);
       // Windows fixes this style when the box is created, so it has to be known before the window
       // is made.
       box->SetStyle(forms::TComboBoxStyle::csDropDownList);
       box->SetBounds(kLeft, kTop, kWidth, kHeight);
       return box;
     },
     [](const forms::TControl* control) {
       // CBS_DROPDOWNLIST is 3 and shares a bit with CBS_DROPDOWN, which is 2. An editable box
       // would give 2 here, so the masked value must equal the whole mask; a test for nonzero
       // would accept both.
       EXPECT_EQ(StyleOf(control) & CBS_DROPDOWNLIST, CBS_DROPDOWNLIST);
     }},
    {"LabelSizedToItsText",
     [](forms::TForm* form) {
       auto* label = new forms::TLabel(form);
       label->SetCaption(kText);
       label->SetBounds(kLeft, kTop, kWidth, kHeight);
       return label;
     },
     [](const forms::TControl* control) {
       const RECT place = PlaceOf(WindowOf(control));
       EXPECT_EQ(place.left, ScaleToScreen(kLeft));
       // Sized to its text: narrower than its design bounds, as high as a line.
       EXPECT_LT(place.right - place.left, ScaleToScreen(kWidth));
       // A label of no width would also pass the upper limit above.
       EXPECT_GT(place.right - place.left, 0);
       EXPECT_EQ(TextOfWindow(WindowOf(control)), kWideText);
     }},
    {"RadioGroup",
     [](forms::TForm* form) {
       auto* group = new forms::TRadioGroup(form);
       group->SetCaption(kText);
       group->SetItems({"Com1", "Com2", "Com3"});
       group->SetItemIndex(1);
       group->SetBounds(kLeft, kTop, 200, 120);
       return group;
     },
     [](const forms::TControl* control) {
       const auto* group = static_cast<const forms::TRadioGroup*>(control);
       HWND frame = WindowOf(group);
       RECT client{};
       GetClientRect(frame, &client);
       // The group box fills the frame and lies below the buttons.
       HWND box = group->Widget()->parts.front()->Handle();
       EXPECT_EQ(TextOfWindow(box), kWideText);
       const RECT boxPlace = PlaceOf(box);
       EXPECT_EQ(boxPlace.right - boxPlace.left, client.right);
       EXPECT_EQ(boxPlace.bottom - boxPlace.top, client.bottom);
       // No next sibling means the bottom of the z-order, so the box cannot cover the radio
       // buttons.
       EXPECT_EQ(GetWindow(box, GW_HWNDNEXT), nullptr);
       for (int item = 0; item < 3; ++item) {
         const forms::detail::NativeWidget* button =
             forms::detail::RadioButton(group->Widget(), item);
         const RECT place = PlaceOf(button->Handle());
         EXPECT_GT(place.right - place.left, 1) << item;
         EXPECT_GE(place.top, 0) << item;
         EXPECT_LE(place.bottom, client.bottom) << item;
         // The index was set to 1 before any window existed, so items 0, 1 and 2 must read
         // unchecked, checked, unchecked.
         EXPECT_EQ(SendMessageW(button->Handle(), BM_GETCHECK, 0, 0),
                   item == 1 ? BST_CHECKED : BST_UNCHECKED)
             << item;
       }
     }},
};

// Named by the property in the test's output.
void PrintTo(const PropertyCase& property, std::ostream* out) { *out << property.name; }

class WindowMadeLaterTest : public testing::TestWithParam<PropertyCase> {};

TEST_P(WindowMadeLaterTest, ShowsWhatItWasGivenBefore) {
  auto form = formstest::MakeForm();
  forms::TControl* control = GetParam().build(form.get());
  // Shows that build made no window; otherwise the check would say nothing about properties kept
  // for later.
  ASSERT_TRUE(Pending(control));
  form->Show();
  // Has to come before the check, which reads the handle and would make a missing window itself.
  // Here it proves that Show did it.
  ASSERT_FALSE(Pending(control));
  GetParam().check(control);
}

INSTANTIATE_TEST_SUITE_P(Properties, WindowMadeLaterTest, testing::ValuesIn(kPropertyCases),
                         [](const testing::TestParamInfo<PropertyCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(WindowMakingTest, TheFormsFirstShowMakesItsControlsInTheOrderTheyWereMade) {
  auto form = formstest::MakeForm();
  constexpr int kButtons = 3;
  std::vector<forms::TControl*> controls;
  controls.reserve(kButtons);
  for (int i = 0; i < kButtons; ++i) controls.push_back(NewButton(form.get()));
  for (const forms::TControl* control : controls) ASSERT_TRUE(Pending(control));
  form->Show();
  // New child windows go below their siblings: the first one made is on top.
  HWND window = GetWindow(form->Widget()->Handle(), GW_CHILD);
  // Walks the form's child windows from the top down, side by side with the controls in the order
  // they were made.
  for (const forms::TControl* control : controls) {
    // Asked before WindowOf, which would make a missing window on the spot.
    ASSERT_FALSE(Pending(control));
    EXPECT_EQ(window, WindowOf(control));
    window = GetWindow(window, GW_HWNDNEXT);
  }
}

TEST(WindowMakingTest, AChildsWindowIsMadeInsideItsParentsMadeFirst) {
  auto form = formstest::MakeForm();
  auto* panel = new forms::TPanel(form.get());
  panel->SetBounds(0, 0, 200, 100);
  // Made between the panel and the inner button, so making every control up to the requested one
  // would be noticed at the end of the test.
  forms::TButton* button = NewButton(form.get());
  auto* inner = new forms::TButton(panel);
  inner->SetBounds(kLeft, kTop, kWidth, kHeight);
  ASSERT_TRUE(Pending(panel));
  // The form is never shown here: this read alone makes the inner window, and the panel's first.
  HWND innerWindow = WindowOf(inner);
  EXPECT_FALSE(Pending(panel));
  EXPECT_EQ(GetParent(innerWindow), WindowOf(panel));
  // A control made after the parent waits for its own first need.
  EXPECT_TRUE(Pending(button));
}

TEST(WindowMakingTest, AComboBoxIsMadeWhenItTakesItsEntries) {
  auto form = formstest::MakeForm();
  auto* box = new forms::TComboBox(form.get());
  ASSERT_TRUE(Pending(box));
  EXPECT_EQ(box->ItemCount(), 0);
  // The box sizes itself to its list by the heights its window measures.
  box->SetItems({"Com1", "Com2"});
  EXPECT_FALSE(Pending(box));
  // Asks the window itself, so the entries must have reached it and not just the control.
  EXPECT_EQ(SendMessageW(WindowOf(box), CB_GETCOUNT, 0, 0), 2);
}

// The main window's lists: made, set pick-only and given their entries before the window first
// shows. The window is made once, in the final style, and the first showing keeps it.
TEST(WindowMakingTest, APickOnlyListGivenItsEntriesEarlyIsMadeOnceInItsStyle) {
  auto form = formstest::MakeForm();
  auto* box = new forms::TComboBox(form.get());
  // The style must come before the entries, because SetItems makes the window and the style cannot
  // be changed in place afterwards.
  box->SetStyle(forms::TComboBoxStyle::csDropDownList);
  box->SetItems({"Com1", "Com2"});
  box->SetItemIndex(1);
  box->SetBounds(kLeft, kTop, kWidth, kHeight);
  ASSERT_FALSE(Pending(box));
  HWND made = WindowOf(box);
  EXPECT_EQ(StyleOf(box) & CBS_DROPDOWNLIST, CBS_DROPDOWNLIST);
  form->Show();
  EXPECT_EQ(WindowOf(box), made) << "the first showing made the box again";
  EXPECT_EQ(StyleOf(box) & CBS_DROPDOWNLIST, CBS_DROPDOWNLIST);
  // Sent to the handle read before the showing, so the selection must have survived in that very
  // window.
  EXPECT_EQ(SendMessageW(made, CB_GETCURSEL, 0, 0), 1);
}

TEST(WindowMakingTest, AControlMadeInAShownFormHasItsWindowAtOnce) {
  auto form = formstest::MakeForm();
  form->Show();
  auto* button = new forms::TButton(form.get());
  // The constructor alone has made the window, before the button has any bounds.
  EXPECT_FALSE(Pending(button));
  button->SetBounds(kLeft, kTop, kWidth, kHeight);
  EXPECT_NE(IsWindowVisible(WindowOf(button)), FALSE);
}

TEST(WindowMakingTest, AControlGoneBeforeItsWindowWasMadeLeavesNoWindow) {
  auto form = formstest::MakeForm();
  {
    // Starts after the form was made, so that only the controls are counted, and ends with the
    // block, before Show makes windows again.
    WindowsMade made;
    ASSERT_TRUE(made.Watching());
    forms::TButton* button = NewButton(form.get());
    auto* group = new forms::TRadioGroup(form.get());
    group->SetItems({"Com1", "Com2"});
    group->SetBounds(kLeft, kTop, 200, 120);
    // Deleting a pending control must also take it off what its form still has to make, or the
    // Show below would reach an object that is gone.
    delete button;
    delete group;
    EXPECT_EQ(made.Count(), 0);
  }
  form->Show();
  EXPECT_EQ(GetWindow(form->Widget()->Handle(), GW_CHILD), nullptr);
}

}  // namespace
