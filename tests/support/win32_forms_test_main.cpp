// Entry point of the Win32 window tests: the one application object of the process, then
// every test.
#include <gtest/gtest.h>

#include "application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  forms::TApplication application(argc, argv);
  application.Initialize();
  return RUN_ALL_TESTS();
}
