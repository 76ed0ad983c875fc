// The Win32 combo box keeps its selection in the layer: reading ItemIndex asks nothing of the
// window (a tick reads it at every poll), and the selection still follows the user's pick.
#include <gtest/gtest.h>

#include <memory>

#include "forms.h"
#include "native_window.h"
#include "test_form.h"
#include "win32_api.h"

namespace {

constexpr int kReads = 10;

HWND g_box = nullptr;
int g_selectionQuestions = 0;

LRESULT CALLBACK CountSelectionQuestions(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && sent->hwnd == g_box && sent->message == CB_GETCURSEL) {
    ++g_selectionQuestions;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(ComboSelectionTest, ItemIndexAsksNothingOfTheWindowAndFollowsTheUsersPick) {
  auto form = formstest::MakeForm();
  auto* box = new forms::TComboBox(form.get());
  box->SetStyle(forms::TComboBoxStyle::csDropDownList);
  box->SetItems({"Com1", "Com2", "Com3"});
  box->SetBounds(10, 10, 120, 24);
  box->SetItemIndex(1);
  form->Show();
  g_box = box->Widget()->Handle();
  HHOOK hook =
      SetWindowsHookExW(WH_CALLWNDPROC, &CountSelectionQuestions, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);

  g_selectionQuestions = 0;
  for (int read = 0; read < kReads; ++read) EXPECT_EQ(box->ItemIndex(), 1);
  EXPECT_EQ(g_selectionQuestions, 0);
  // The arrow key of a pick-only box selects the next entry and tells the form.
  SendMessageW(g_box, WM_KEYDOWN, VK_DOWN, 0);
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(box->ItemIndex(), 2);
  EXPECT_EQ(box->Text(), "Com3");
}

}  // namespace
