// A picture from the Qt resource files that this test program carries; the Windows test
// program carries no picture resources. The program's pictures are read by Qt's own reader
// for the format they are named for: Qt's guessing reader would load every image plugin.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <fstream>
#include <string>

#include "test_form.h"

namespace {

using formstest::MakeForm;

constexpr const char* kPluginFolder = "/imageformats";

// Whether one of Qt's image plugins lies in this process's memory.
bool AnImagePluginIsLoaded() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find(std::string(kPluginFolder) + "/") != std::string::npos) return true;
  }
  return false;
}

// Whether a guessing reader would find any image plugin to load.
bool ImagePluginsInstalled() {
  for (const QString& folder : QCoreApplication::libraryPaths()) {
    if (!QDir(folder + kPluginFolder).isEmpty(QDir::Files)) return true;
  }
  return false;
}

TEST(ImageTest, LoadsAPictureFromAResource) {
  auto form = MakeForm();
  auto* image = new forms::TImage(form.get());
  ASSERT_TRUE(image->LoadFromResource(":/formstest/two_colours.bmp"));
  EXPECT_FALSE(image->Empty());
  EXPECT_EQ(image->PictureWidth(), 4);
  EXPECT_EQ(image->PictureHeight(), 2);
}

// A picture whose name does not tell its format still reads, as Qt's guessing reader reads it.
TEST(ImageTest, LoadsAPictureNamedForAnotherFormat) {
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString misnamed = folder.filePath("16.bmp");
  ASSERT_TRUE(QFile::copy(":/formstest/16.png", misnamed));
  auto form = MakeForm();
  auto* image = new forms::TImage(form.get());
  ASSERT_TRUE(image->LoadFromResource(misnamed.toStdString()));
  EXPECT_EQ(image->PictureWidth(), 16);
  EXPECT_EQ(image->PictureHeight(), 16);
}

TEST(ImageTest, TheIconAndAPictureOnTheScreenLoadNoImagePlugin) {
  if (!ImagePluginsInstalled()) GTEST_SKIP() << "no image plugin is installed to be loaded";
  if (AnImagePluginIsLoaded()) GTEST_SKIP() << "an earlier test of this process loaded one";
  constexpr std::array kSizes = {16};
  ASSERT_TRUE(forms::Application()->SetIcon("formstest", kSizes));
  auto form = MakeForm();
  auto* image = new forms::TImage(form.get());
  image->SetBounds(0, 0, 40, 20);
  ASSERT_TRUE(image->LoadFromResource(":/formstest/two_colours.bmp"));
  form->Show();
  image->Repaint();  // decodes the picture
  EXPECT_FALSE(AnImagePluginIsLoaded());
}

}  // namespace
