// Start-up of the window set with probe windows in place of the three real ones: the order of
// the steps, the main window, and the error box for an exception during start-up.
#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "forms.h"
#include "qt_modal.h"
#include "startup.h"

namespace {

enum class Step { Icon, Main, About, Scale, None };

std::vector<std::string> g_log;
Step g_failingStep = Step::None;
bool g_activationThrows = false;

void Record(Step step, const char* name) {
  g_log.emplace_back(name);
  if (step == g_failingStep) throw forms::Exception(std::string("cannot make ") + name);
}

class AboutProbe : public forms::TForm {
 public:
  explicit AboutProbe(forms::TApplication* owner) : TForm(owner) {
    SetClientSize(200, 100);
    Record(Step::About, "about");
  }
};

class ScaleProbe : public forms::TForm {
 public:
  explicit ScaleProbe(forms::TApplication* owner) : TForm(owner) {
    SetClientSize(200, 100);
    Record(Step::Scale, "scale");
  }
};

AboutProbe* g_about = nullptr;
ScaleProbe* g_scale = nullptr;

class MainProbe : public forms::TForm {
 public:
  explicit MainProbe(forms::TApplication* owner) : TForm(owner) {
    SetClientSize(300, 200);
    Record(Step::Main, "main");
    OnActivate = [this](forms::TObject*) {
      g_log.emplace_back("activate");
      // The activation handler writes into the other windows: they exist by now, hidden.
      othersReady =
          g_about != nullptr && g_scale != nullptr && !g_about->Visible() && !g_scale->Visible();
      if (g_activationThrows) throw forms::Exception("handler failed");
      // Ends the message loop as the Exit button does, once this handler has returned.
      QTimer::singleShot(0, [this] { Close(); });
    };
  }
  bool othersReady = false;
};

MainProbe* g_main = nullptr;

class AppStartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    g_failingStep = Step::None;
    g_activationThrows = false;
  }
  void TearDown() override {
    delete g_scale;
    delete g_about;
    delete g_main;
    g_scale = nullptr;
    g_about = nullptr;
    g_main = nullptr;
  }

  static int StartUp() {
    return app::StartUp(
        *forms::Application(), [] { Record(Step::Icon, "icon"); }, g_main, g_about, g_scale);
  }
};

TEST_F(AppStartUpTest, CreatesTheWindowsInOrderThenRunsTheMainWindow) {
  EXPECT_EQ(StartUp(), 0);
  EXPECT_EQ(g_log, (std::vector<std::string>{"icon", "main", "about", "scale", "activate"}));
  ASSERT_NE(g_main, nullptr);
  EXPECT_EQ(forms::Application()->MainForm(), g_main);
  EXPECT_TRUE(g_main->othersReady);
}

struct FailureCase {
  Step step;
  const char* name;
  std::vector<std::string> log;  // the steps that ran, the failing one included
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class AppStartUpFailureTest : public AppStartUpTest,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AppStartUpFailureTest, ShowsTheErrorAndEndsWithoutShowingTheMainWindow) {
  const FailureCase& c = GetParam();
  g_failingStep = c.step;
  const auto box = testsupport::CloseNextMessageBox();
  EXPECT_EQ(StartUp(), 0);
  EXPECT_EQ(g_log, c.log);
  ASSERT_TRUE(box->seen);
  EXPECT_EQ(box->text, std::string("cannot make ") + c.name);
  EXPECT_TRUE(box->errorIcon);
  EXPECT_EQ(box->title, forms::Application()->Title());
  if (g_main != nullptr) {
    EXPECT_FALSE(g_main->Visible());
  }
  // The window whose construction failed was not stored.
  EXPECT_EQ(g_main == nullptr, c.step == Step::Icon || c.step == Step::Main);
  EXPECT_EQ(g_about == nullptr, c.step != Step::Scale);
  EXPECT_EQ(g_scale, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AppStartUpFailureTest,
    ::testing::Values(FailureCase{Step::Icon, "icon", {"icon"}},
                      FailureCase{Step::Main, "main", {"icon", "main"}},
                      FailureCase{Step::About, "about", {"icon", "main", "about"}},
                      FailureCase{Step::Scale, "scale", {"icon", "main", "about", "scale"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppStartUpTest, AnExceptionInAHandlerIsShownAndTheLoopGoesOn) {
  g_activationThrows = true;
  const auto box = testsupport::CloseNextMessageBox();
  // Only a message loop still running after the error box sees this timer and closes the
  // main window; an exception that left the loop would end the start-up without it.
  QTimer afterBox;
  afterBox.setInterval(5);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{5};
  QObject::connect(&afterBox, &QTimer::timeout, [&] {
    const bool late = std::chrono::steady_clock::now() > deadline;
    if (!box->seen && !late) return;
    afterBox.stop();
    g_log.emplace_back("loop went on");
    if (g_main != nullptr) g_main->Close();
  });
  afterBox.start();
  EXPECT_EQ(StartUp(), 0);
  EXPECT_TRUE(box->seen);
  EXPECT_EQ(box->text, "handler failed");
  EXPECT_EQ(g_log, (std::vector<std::string>{"icon", "main", "about", "scale", "activate",
                                             "loop went on"}));
}

}  // namespace
