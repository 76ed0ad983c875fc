// The application title from the program file's name.
#include <gtest/gtest.h>

#include "application.h"
#include "case_name.h"

namespace {

// Each row pairs a program path with the title that ApplicationTitleFromPath must make of it, and
// one parameterised test compares the two.
struct TitleCase {
  const char* path;
  const char* title;
};

class ApplicationTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, IsTheFileNameUpToItsFirstFullStopWithTheRestInLowerCase) {
  EXPECT_EQ(forms::ApplicationTitleFromPath(GetParam().path), GetParam().title);
}

// A first letter keeps its case, so melvik stays as it is while MELVIK.EXE becomes Melvik. In
// .hidden the first full stop comes at once, which leaves an empty title. The Cyrillic row shows
// that lowering is not limited to ASCII.
INSTANTIATE_TEST_SUITE_P(Application, ApplicationTitleTest,
                         testing::Values(TitleCase{"/usr/local/bin/melvik-test", "melvik-test"},
                                         TitleCase{"MELVIK.EXE", "Melvik"},
                                         TitleCase{"Melvik-Test.exe", "Melvik-test"},
                                         TitleCase{"/opt/tool/a.b.c", "a"},
                                         TitleCase{"melvik", "melvik"},
                                         TitleCase{"ТЕСТ.exe", "Тест"},
                                         TitleCase{"/bin/.hidden", ""}, TitleCase{"", ""}),
                         [](const auto& info) { return testsupport::CaseName(info.param.path); });

}  // namespace
