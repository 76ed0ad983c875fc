// The Qt widgets under the list controls: the hints of radio items and combo entries as
// tooltips. The behaviour that holds on every backend is in list_controls_test.cpp.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QVariant>
#include <QWidget>
#include <string>
#include <vector>

#include "test_form.h"

namespace {

using formstest::MakeForm;

const std::vector<std::string> kPorts = {"COM1", "COM2", "COM3", "COM4"};

TEST(RadioGroupHintTest, EachItemShowsItsOwnHint) {
  auto form = MakeForm();
  auto* group = new forms::TRadioGroup(form.get());
  group->SetItems(kPorts);
  group->SetItemHint(0, "/dev/ttyS0");
  group->SetItemHint(3, "/dev/ttyUSB0");
  EXPECT_EQ(group->ItemWidget(0)->toolTip().toStdString(), "/dev/ttyS0");
  EXPECT_EQ(group->ItemWidget(1)->toolTip().toStdString(), "");
  EXPECT_EQ(group->ItemHint(3), "/dev/ttyUSB0");
}

TEST(ComboBoxHintTest, EntriesCarryTheirOwnHintsAndTheBoxShowsTheSelectedOne) {
  auto form = MakeForm();
  auto* box = new forms::TComboBox(form.get());
  box->SetItems(kPorts);
  box->SetItemHint(0, "/dev/ttyS0");
  box->SetItemHint(2, "/dev/ttyUSB1");
  EXPECT_EQ(box->ItemHint(2), "/dev/ttyUSB1");
  const auto* qtBox = static_cast<QComboBox*>(box->Widget());
  EXPECT_EQ(qtBox->itemData(0, Qt::ToolTipRole).toString().toStdString(), "/dev/ttyS0");
  box->SetItemIndex(2);
  EXPECT_EQ(box->Widget()->toolTip().toStdString(), "/dev/ttyUSB1");
  box->SetItemIndex(1);
  EXPECT_EQ(box->Widget()->toolTip().toStdString(), "");
}

}  // namespace
