// The Qt widgets under the list controls: the entries of a combo box's list show their own
// hints there. The behaviour that holds on every backend is in list_controls_test.cpp.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QVariant>
#include <string>
#include <vector>

#include "test_form.h"

namespace {

using formstest::MakeForm;

const std::vector<std::string> kPorts = {"COM1", "COM2", "COM3", "COM4"};

TEST(ComboBoxHintTest, TheListsEntriesCarryTheirOwnHints) {
  auto form = MakeForm();
  auto* box = new forms::TComboBox(form.get());
  box->SetItems(kPorts);
  box->SetItemHint(0, "/dev/ttyS0");
  const auto* qtBox = static_cast<QComboBox*>(box->Widget());
  EXPECT_EQ(qtBox->itemData(0, Qt::ToolTipRole).toString().toStdString(), "/dev/ttyS0");
  EXPECT_EQ(qtBox->itemData(1, Qt::ToolTipRole).toString().toStdString(), "");
}

}  // namespace
