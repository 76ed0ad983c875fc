// The About window opened from the main window, offscreen: it is modal, every way of closing
// it leaves the main window as it was, Escape does nothing, a second opening shows the same
// window, and a link test behind it keeps polling while the main window takes no input.
#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "com_port_override.h"
#include "register_simulator.h"
#include "unit2_fixture.h"
#include "unit3.h"

namespace unit2test {
namespace {

using namespace std::chrono_literals;

// Polls that must be counted behind the About window, and the time they may take at 25 ms.
constexpr std::int32_t kPollsBehind = 5;
constexpr auto kPollsWait = 5s;
constexpr int kFastestRateItem = 0;  // "25"
constexpr int kCom1Item = testsupport::kTestPortIndex;
// Long enough for a key or a click that would have an effect to have had it.
constexpr auto kSettleTime = 200ms;

class AboutModal : public AboutWindowTest {
 protected:
  // Counts the main window's activations from now on, still running its own handler.
  void CountMainActivations() {
    const forms::TNotifyEvent original = Form1->OnActivate;
    Form1->OnActivate = [this, original](forms::TObject* sender) {
      ++mainActivations_;
      if (original) original(sender);
    };
  }

  int mainActivations_ = 0;
};

// Everything of the main window that a user sets or sees.
struct MainWindowState {
  int port;
  int rate;
  int registerNumber;
  int speed;
  std::vector<std::string> counters;
  std::string identification;
  std::vector<bool> buttonsEnabled;
  bool timerEnabled;

  bool operator==(const MainWindowState&) const = default;
};

MainWindowState MainState() {
  MainWindowState state{Form1->RadioGroup1->ItemIndex(),
                        Form1->RadioGroup2->ItemIndex(),
                        Form1->ComboBox1->ItemIndex(),
                        Form1->ComboBox2->ItemIndex(),
                        {},
                        Form1->Label8->Caption(),
                        {},
                        Form1->Timer1->Enabled()};
  for (const forms::TEdit* edit : {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4,
                                   Form1->Edit5, Form1->Edit6, Form1->Edit7}) {
    state.counters.push_back(edit->Text());
  }
  for (const forms::TButton* button : {Form1->Button1, Form1->Button2, Form1->Button3,
                                       Form1->Button4, Form1->Button5, Form1->Button6}) {
    state.buttonsEnabled.push_back(button->Enabled());
  }
  return state;
}

// Moves every choice of the main window away from what start-up selects.
void ChangeMainChoices() {
  Form1->RadioGroup1->SetItemIndex(Form1->RadioGroup1->ItemIndex() == 2 ? 3 : 2);
  Form1->RadioGroup2->SetItemIndex(Form1->RadioGroup2->ItemIndex() == 1 ? 4 : 1);
  Form1->ComboBox1->SetItemIndex(Form1->ComboBox1->ItemIndex() == 5 ? 6 : 5);
  Form1->ComboBox2->SetItemIndex(Form1->ComboBox2->ItemIndex() == 3 ? 2 : 3);
}

struct CloseCase {
  const char* name;
  void (*close)();
};

const CloseCase kCloseWays[] = {
    {"ButtonClick", [] { testsupport::ClickButton(Form2->Button1); }},
    {"CloseBox", [] { Form2->Widget()->close(); }},
    {"SpaceBar", [] { testsupport::PressKey(Form2->Button1, Qt::Key_Space); }},
    {"Enter", [] { testsupport::PressKey(Form2->Button1, Qt::Key_Return); }},
    {"KeypadEnter", [] { testsupport::PressKey(Form2->Button1, Qt::Key_Enter); }},
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class AboutClosing : public AboutModal, public testing::WithParamInterface<CloseCase> {};

TEST_P(AboutClosing, AboutButtonOpensModallyAndClosingLeavesTheMainWindowAsItWas) {
  ShowMainWindow();
  ChangeMainChoices();
  const MainWindowState before = MainState();
  CountMainActivations();

  bool openAndModal = false;
  bool mainDrawnEnabled = false;
  bool focusOnButton = false;
  bool closedByTheWay = false;
  ASSERT_TRUE(OpenAboutAndRun([&] {
    openAndModal = AboutIsOpen() && forms::Application()->ActiveForm() == Form2;
    // The main window takes no input (tested on its own) but is not greyed out.
    mainDrawnEnabled = Form1->Widget()->isEnabled();
    focusOnButton = FocusIsOnCloseButton();
    GetParam().close();
    // The modal loop ends once this handler has returned; the way has asked for it by now.
    closedByTheWay = Form2->ModalResult() != forms::mrNone;
  }));
  EXPECT_TRUE(openAndModal);
  EXPECT_TRUE(mainDrawnEnabled);
  EXPECT_TRUE(focusOnButton);
  EXPECT_TRUE(closedByTheWay);

  EXPECT_FALSE(Form2->Visible());
  EXPECT_EQ(Form2->ModalResult(), forms::mrCancel);
  EXPECT_TRUE(Form1->Widget()->isEnabled());
  EXPECT_EQ(forms::Application()->ActiveForm(), Form1);
  EXPECT_EQ(mainActivations_, 0) << "the main window's activation handler ran again";
  EXPECT_EQ(MainState(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, AboutClosing, testing::ValuesIn(kCloseWays),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs check inside the About window's modal loop once it has had time to react to what the
// work before did, then closes the window with its button.
void CheckLaterAndClose(const std::function<void()>& check) {
  QTimer::singleShot(kSettleTime, [check] {
    check();
    testsupport::ClickButton(Form2->Button1);
  });
}

TEST_F(AboutModal, EscapeLeavesTheWindowOpen) {
  ShowMainWindow();
  bool openAfterEscape = false;
  ASSERT_TRUE(OpenAboutAndRun([&] {
    testsupport::PressKey(Form2->Button1, Qt::Key_Escape);
    testsupport::PressKey(Form2->Widget(), Qt::Key_Escape);
    CheckLaterAndClose([&] { openAfterEscape = AboutIsOpen(); });
  }));
  EXPECT_TRUE(openAfterEscape);
  EXPECT_FALSE(Form2->Visible());
}

// What an opening of the About window shows.
struct AboutView {
  QPoint position;
  std::vector<std::string> texts;
  std::vector<QRect> bounds;
  QSize picture;
  bool focusOnButton;

  bool operator==(const AboutView&) const = default;
};

AboutView ViewOfAbout() {
  AboutView view{Form2->Widget()->pos(), {}, {}, {}, FocusIsOnCloseButton()};
  for (const TextCase& c : kTexts) view.texts.push_back(c.shown());
  for (const BoundsCase& c : kDesignBounds) {
    view.bounds.push_back(c.control()->Widget()->geometry());
  }
  view.picture = QSize(Form2->Image1->PictureWidth(), Form2->Image1->PictureHeight());
  return view;
}

TEST_F(AboutModal, SecondOpeningShowsTheSameWindowAtTheSamePlace) {
  ShowMainWindow();
  std::vector<AboutView> views;
  for (int opening = 0; opening < 2; ++opening) {
    ASSERT_TRUE(OpenAboutAndRun([&] {
      views.push_back(ViewOfAbout());
      testsupport::PressKey(Form2->Button1, Qt::Key_Space);
    }));
    EXPECT_FALSE(Form2->Visible()) << "opening " << opening;
  }
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[1], views[0]);
  EXPECT_EQ(views[0].position, QPoint(Scaled(230), Scaled(153)));
  EXPECT_TRUE(views[1].focusOnButton);
}

TEST_F(AboutModal, ClicksOnTheMainWindowDoNothingWhileItIsOpen) {
  ShowMainWindow();
  ChangeMainChoices();
  const MainWindowState before = MainState();
  bool stillOpen = false;
  MainWindowState during = before;
  ASSERT_TRUE(OpenAboutAndRun([&] {
    testsupport::ClickButton(Form1->Button1);  // Start
    testsupport::ClickButton(Form1->Button6);  // scale adapter test
    testsupport::ClickWidget(Form1->RadioGroup1->ItemWidget(0));
    CheckLaterAndClose([&] {
      stillOpen = AboutIsOpen();
      during = MainState();
    });
  }));
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(during, before);
  EXPECT_EQ(MainState(), before);
  EXPECT_FALSE(Form3->Visible());
}

TEST_F(AboutModal, RunningLinkTestKeepsCountingBehindTheOpenWindow) {
  sim::EndpointResult opened = sim::Endpoint::OpenPseudoTerminal();
  ASSERT_TRUE(opened.endpoint) << opened.error;
  sim::RegisterSimulator cashRegister(std::move(*opened.endpoint), sim::RegisterConfig{});
  ASSERT_TRUE(cashRegister.Start());
  const testsupport::ComPortOverride com1(cashRegister.PeerPath());

  ShowMainWindow();
  Form1->RadioGroup1->SetItemIndex(kCom1Item);
  Form1->RadioGroup2->SetItemIndex(kFastestRateItem);
  testsupport::ClickButton(Form1->Button1);
  ASSERT_TRUE(Form1->LinkPort) << "COM1 did not open";
  ASSERT_TRUE(testsupport::WaitUntil([] { return Form1->Counters.Ok >= 1; }, kPollsWait));

  TLinkCounters atOpen{};
  std::string totalShownAtOpen;
  bool keptCounting = false;
  TLinkCounters atCheck{};
  std::string totalShownAtCheck;
  bool stopTookEffect = true;
  ASSERT_TRUE(OpenAboutAndRun([&] {
    atOpen = Form1->Counters;
    totalShownAtOpen = Form1->Edit1->Text();
    keptCounting = testsupport::WaitUntil(
        [&] {
          return Form1->Counters.Total >= atOpen.Total + kPollsBehind &&
                 Form1->Counters.Ok >= atOpen.Ok + kPollsBehind;
        },
        kPollsWait);
    atCheck = Form1->Counters;
    totalShownAtCheck = Form1->Edit1->Text();
    testsupport::ClickButton(Form1->Button2);  // Stop, behind the window
    testsupport::PumpFor(kSettleTime);
    stopTookEffect = !Form1->Timer1->Enabled();
    testsupport::ClickButton(Form2->Button1);
  }));
  EXPECT_FALSE(stopTookEffect) << "the main window took a click while the window was open";
  EXPECT_TRUE(keptCounting) << "total " << atOpen.Total << " -> " << atCheck.Total << ", ok "
                            << atOpen.Ok << " -> " << atCheck.Ok;
  EXPECT_NE(totalShownAtCheck, totalShownAtOpen);
  EXPECT_EQ(totalShownAtCheck, std::to_string(atCheck.Total));
  EXPECT_EQ(atCheck.NoReply + atCheck.BadReply + atCheck.NoBlockEnd + atCheck.NoChecksum +
                atCheck.PortError,
            0);
  // The test goes on after the window has closed, with its Stop button still the way out.
  EXPECT_TRUE(Form1->Timer1->Enabled());
  EXPECT_TRUE(Form1->Button2->Enabled());
  const std::int32_t afterClose = Form1->Counters.Total;
  EXPECT_TRUE(
      testsupport::WaitUntil([&] { return Form1->Counters.Total > afterClose; }, kPollsWait));

  testsupport::ClickButton(Form1->Button2);
  EXPECT_FALSE(Form1->Timer1->Enabled());
  EXPECT_FALSE(Form1->LinkPort);
  cashRegister.Stop();
  EXPECT_GE(cashRegister.Summary().requests, static_cast<std::size_t>(atCheck.Total));
}

}  // namespace
}  // namespace unit2test
