// The program's three windows for a window test: created into their globals in the start-up
// order, so the link test window becomes the main form, and deleted again, last first, with
// the globals reset. Header-only: only tests that link the three window units include it.
#pragma once

#include <gtest/gtest.h>

#include "application.h"
#include "unit1.h"
#include "unit2.h"
#include "unit3.h"

namespace testsupport {

inline void CreateWindowSet() {
  forms::TApplication* application = forms::Application();
  application->CreateForm(Form1);
  application->CreateForm(Form2);
  application->CreateForm(Form3);
}

inline void DeleteWindowSet() {
  delete Form3;
  Form3 = nullptr;
  delete Form2;
  Form2 = nullptr;
  delete Form1;
  Form1 = nullptr;
}

// A test with a fresh window set.
class WindowSetTest : public testing::Test {
 protected:
  void SetUp() override { CreateWindowSet(); }
  void TearDown() override { DeleteWindowSet(); }
};

}  // namespace testsupport
