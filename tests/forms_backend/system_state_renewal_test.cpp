// The Win32 backend keeps fonts, metrics and system colours for the whole run: when the system
// says that its colours or settings changed, the controls take them anew, once per change.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "forms.h"
#include "forms_driver.h"
#include "gdi_cache.h"
#include "layer_windows.h"
#include "native_window.h"
#include "system_state.h"
#include "test_form.h"
#include "win32_api.h"

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kRenewalLimit{5000};
constexpr std::array<int, 2> kChangedElements{COLOR_BTNFACE, COLOR_WINDOW};

// Two colours no scheme of the prefix has, and back to the prefix's own at the end.
class SchemeChange {
 public:
  SchemeChange() {
    for (std::size_t i = 0; i < kChangedElements.size(); ++i) {
      saved_[i] = GetSysColor(kChangedElements[i]);
    }
  }
  ~SchemeChange() { SetSysColors(kChangedElements.size(), kChangedElements.data(), saved_.data()); }
  SchemeChange(const SchemeChange&) = delete;
  SchemeChange& operator=(const SchemeChange&) = delete;

  bool Apply() {
    const std::array<COLORREF, 2> changed{RGB(12, 34, 56), RGB(65, 43, 21)};
    return SetSysColors(kChangedElements.size(), kChangedElements.data(), changed.data()) != FALSE;
  }

 private:
  std::array<COLORREF, 2> saved_{};
};

struct ColourAnswer {
  COLORREF background = 0;
  HBRUSH brush = nullptr;
};

// What the parent answers a control that asks for its colours before it draws.
ColourAnswer AskColours(const forms::TControl* control, UINT question) {
  HWND window = control->Widget()->Handle();
  HDC dc = CreateCompatibleDC(nullptr);
  const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
      GetParent(window), question, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
  const ColourAnswer answer{GetBkColor(dc), brush};
  DeleteDC(dc);
  return answer;
}

bool RenewedSince(int generation) {
  return formsdriver::WaitUntil(
      [generation] { return forms::detail::SystemStateGeneration() > generation; }, kRenewalLimit);
}

TEST(SystemStateRenewalTest, LabelAndEditTakeTheNewSchemesBackgrounds) {
  auto form = formstest::MakeForm();
  auto* label = new forms::TLabel(form.get());
  label->SetCaption("Номер ККМ");
  auto* edit = new forms::TEdit(form.get());
  form->Show();
  formsdriver::PumpFor(milliseconds{0});
  const int before = forms::detail::SystemStateGeneration();

  SchemeChange scheme;
  ASSERT_TRUE(scheme.Apply());
  ASSERT_TRUE(RenewedSince(before));
  // Every top-level window heard of the change; the state was renewed once.
  EXPECT_EQ(forms::detail::SystemStateGeneration(), before + 1);

  const ColourAnswer labelAnswer = AskColours(label, WM_CTLCOLORSTATIC);
  EXPECT_EQ(labelAnswer.background, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(labelAnswer.brush, GetSysColorBrush(COLOR_BTNFACE));
  const ColourAnswer editAnswer = AskColours(edit, WM_CTLCOLOREDIT);
  EXPECT_EQ(editAnswer.background, GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(editAnswer.brush, GetSysColorBrush(COLOR_WINDOW));
}

TEST(SystemStateRenewalTest, SettingChangeGivesTheControlsFontsMadeAnew) {
  auto form = formstest::MakeForm();
  auto* label = new forms::TLabel(form.get());
  label->SetBounds(10, 10, 200, 20);
  label->SetCaption("Связь");
  form->Show();
  formsdriver::PumpFor(milliseconds{0});
  HWND window = label->Widget()->Handle();
  const auto old = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  ASSERT_EQ(GetObjectType(old), static_cast<DWORD>(OBJ_FONT));
  const int before = forms::detail::SystemStateGeneration();

  SendMessageW(form->Widget()->Handle(), WM_SETTINGCHANGE, 0, 0);
  ASSERT_TRUE(RenewedSince(before));

  const auto now = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  EXPECT_EQ(GetObjectType(now), static_cast<DWORD>(OBJ_FONT));
  EXPECT_EQ(now, forms::detail::FontFor(label->Font(), forms::detail::CurrentDpi(),
                                        forms::detail::kDesignedStretch));
  // The font of before is deleted, not left behind by each change.
  EXPECT_EQ(GetObjectType(old), 0u);
}

// A form that heard a change and went before its message was handled: the next change told to
// another form still renews.
TEST(SystemStateRenewalTest, AChangeAfterAFormWentBeforeItsRenewalStillRenews) {
  auto kept = formstest::MakeForm();
  auto gone = formstest::MakeForm();
  SendMessageW(gone->Widget()->Handle(), WM_SETTINGCHANGE, 0, 0);
  gone.reset();
  formsdriver::PumpFor(milliseconds{0});
  const int before = forms::detail::SystemStateGeneration();

  SendMessageW(kept->Widget()->Handle(), WM_SETTINGCHANGE, 0, 0);
  EXPECT_TRUE(RenewedSince(before));
}

}  // namespace
