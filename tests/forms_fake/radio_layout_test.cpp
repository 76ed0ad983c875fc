// The radio group's buttons on the fake backend: they fill the columns one after another in
// equal cells of the area inside the frame and below the caption; fewer items move the
// selection to the last one; each button shows its own hint; the tab stop follows the check.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fake_desktop.h"
#include "forms.h"
#include "test_form.h"

namespace {

using forms::detail::FocusPolicy;

const std::vector<std::string> kPorts = {"Com1", "Com2", "Com3", "Com4",
                                         "Com5", "Com6", "Com7", "Com8"};

struct Cell {
  int left, top, width, height;
  bool operator==(const Cell&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cell& c) {
  return out << "{" << c.left << ", " << c.top << ", " << c.width << ", " << c.height << "}";
}

class RadioLayoutTest : public testing::Test {
 protected:
  RadioLayoutTest() : form_(formstest::MakeForm()), group_(new forms::TRadioGroup(form_.get())) {}

  Cell CellOf(int index) const {
    const auto* item = group_->ItemWidget(index);
    return {item->left, item->top, item->width, item->height};
  }

  std::unique_ptr<formstest::TestForm> form_;
  forms::TRadioGroup* group_;
};

// 336 x 80 design pixels are 420 x 100 on the screen; inside the 2-pixel frame the items share
// 416 x 96: four columns of 104 (each button 4 pixels in from its column) and two rows of 48.
TEST_F(RadioLayoutTest, ButtonsFillTheColumnsOneAfterAnother) {
  group_->SetColumns(4);
  group_->SetItems(kPorts);
  group_->SetBounds(0, 0, 336, 80);
  EXPECT_EQ(CellOf(0), (Cell{6, 2, 100, 48}));
  EXPECT_EQ(CellOf(1), (Cell{6, 50, 100, 48}));
  EXPECT_EQ(CellOf(2), (Cell{110, 2, 100, 48}));
  EXPECT_EQ(CellOf(7), (Cell{318, 50, 100, 48}));
}

// The caption takes one line of the group's face, 18 pixels for the form's 14.
TEST_F(RadioLayoutTest, TheCaptionPushesTheItemsDown) {
  group_->SetColumns(4);
  group_->SetItems(kPorts);
  group_->SetBounds(0, 0, 336, 80);
  group_->SetCaption("Порт");
  EXPECT_EQ(CellOf(0), (Cell{6, 18, 100, 40}));
  EXPECT_EQ(CellOf(1), (Cell{6, 58, 100, 40}));
}

TEST_F(RadioLayoutTest, FewerColumnsThanOneCountAsOne) {
  group_->SetColumns(0);
  EXPECT_EQ(group_->Columns(), 1);
  group_->SetItems({"A", "B"});
  group_->SetBounds(0, 0, 100, 80);
  EXPECT_EQ(CellOf(1).left, CellOf(0).left);
  EXPECT_GT(CellOf(1).top, CellOf(0).top);
}

TEST_F(RadioLayoutTest, FewerItemsMoveTheSelectionToTheLastOne) {
  group_->SetItems(kPorts);
  group_->SetItemIndex(6);
  group_->SetItems({"A", "B", "C"});
  EXPECT_EQ(group_->ItemIndex(), 2);
  group_->SetItems(kPorts);
  EXPECT_EQ(group_->ItemIndex(), 2) << "more items moved the selection";
  group_->SetItems({});
  EXPECT_EQ(group_->ItemIndex(), -1);
}

TEST_F(RadioLayoutTest, EachButtonShowsItsOwnHint) {
  group_->SetItems(kPorts);
  group_->SetItemHint(0, "/dev/ttyS0");
  group_->SetItemHint(3, "/dev/ttyUSB0");
  group_->SetItemHint(8, "past the end");
  EXPECT_EQ(group_->ItemWidget(0)->hint, "/dev/ttyS0");
  EXPECT_EQ(group_->ItemWidget(1)->hint, "");
  EXPECT_EQ(group_->ItemHint(3), "/dev/ttyUSB0");
  EXPECT_EQ(group_->ItemHint(8), "");
  group_->SetItems(kPorts);
  EXPECT_EQ(group_->ItemHint(3), "") << "new items kept the hints of the old ones";
}

// Only the item that Tab lands on is a tab stop: the checked one, the first when none is.
TEST_F(RadioLayoutTest, TheTabStopFollowsTheCheck) {
  group_->SetItems({"A", "B", "C"});
  const auto stops = [this] {
    std::vector<bool> result;
    result.reserve(3);
    for (int i = 0; i < 3; ++i)
      result.push_back(group_->ItemWidget(i)->focusPolicy == FocusPolicy::Tab);
    return result;
  };
  EXPECT_EQ(stops(), (std::vector<bool>{true, false, false}));
  group_->SetItemIndex(2);
  EXPECT_EQ(stops(), (std::vector<bool>{false, false, true}));
  group_->SetItemIndex(-1);
  EXPECT_EQ(stops(), (std::vector<bool>{true, false, false}));
  group_->SetTabStop(false);
  EXPECT_EQ(stops(), (std::vector<bool>{false, false, false}));
}

}  // namespace
