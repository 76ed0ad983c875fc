// Entry point of window tests: the one application object of the process, then every test.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "application.h"
#include "temp_folder.h"

int main(int argc, char** argv) {
  // Window tests need no display; listing the tests must work without one as well.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  }
  // A runtime folder of the process's own (mode 0700, as Qt requires), gone when it ends.
  const testsupport::TempFolder runtime("melvik-test-runtime");
  if (runtime.Made()) {
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.Path().string()));
  }
  ::testing::InitGoogleTest(&argc, argv);
  forms::TApplication application(argc, argv);
  application.Initialize();
  return RUN_ALL_TESTS();
}
