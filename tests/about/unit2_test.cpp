// The About window offscreen: its layout against the design, its texts and picture, opening it
// from the main window, every way of closing it, and a link test running behind it.
#include "unit2.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "com_port_override.h"
#include "forms.h"
#include "qt_events.h"
#include "qt_input.h"
#include "qt_modal.h"
#include "qt_window_set.h"
#include "register_simulator.h"
#include "unit1.h"
#include "unit3.h"

namespace {

using namespace std::chrono_literals;

// How often OpenAboutAndRun looks for the modal window; its work starts at the first such tick
// after Form2 turns modal.
constexpr auto kWatchInterval = 5ms;
constexpr auto kActivationWait = 2s;
// Polls that must be counted behind the About window, and the time they may take at 25 ms.
constexpr std::int32_t kPollsBehind = 5;
// Five polls at 25 ms take about 125 ms, so this limit is reached only when polling has stalled,
// not when it is merely slow.
constexpr auto kPollsWait = 5s;
constexpr int kFastestRateItem = 0;  // "25"
// RadioGroup1 item for the port that ComPortOverride redirects; the link test needs both to mean
// the same port.
constexpr int kCom1Item = testsupport::kTestPortIndex;
// Long enough for a key that would close the window to have done so.
constexpr auto kSettleTime = 200ms;

// Converts design pixels to widget pixels. Left, Top, Width and Height of a control are compared
// unscaled, while Qt geometry, window positions and font pixel sizes are compared through this
// function.
int Scaled(int design_pixels) { return forms::Application()->Scale(design_pixels); }

// The three windows in their start-up order, fresh for every test.
class AboutWindowTest : public testsupport::WindowSetTest {
 protected:
  // Shows the main window as the message loop does at start and waits for its activation.
  void ShowMainWindow() {
    // Activation is waited for rather than assumed after Show, because the tests compare
    // ActiveForm and CountMainActivations must not see this first activation.
    Form1->Show();
    ASSERT_TRUE(testsupport::WaitUntil([] { return forms::Application()->ActiveForm() == Form1; },
                                       kActivationWait));
  }

  // Counts the main window's activations from now on, still running its own handler.
  void CountMainActivations() {
    // The handler is copied before it is replaced, so the new one can call it without calling
    // itself. An empty original is skipped. The lambda keeps a pointer to the fixture, so it may
    // run only while the fixture exists.
    const forms::TNotifyEvent original = Form1->OnActivate;
    Form1->OnActivate = [this, original](forms::TObject* sender) {
      ++main_activations_;
      if (original) original(sender);
    };
  }

  // Clicks the main window's About button and runs work once the About window is modal. A
  // window still modal after the limit is closed and the test fails. False when the work did
  // not run.
  bool OpenAboutAndRun(const std::function<void()>& work) {
    // Both timers are started before the click because the click does not return until the modal
    // window has closed; they fire inside that window's own event loop. The lambdas refer to this
    // function's locals, which outlive the click, and the timers end with the function.
    bool ran = false;
    QTimer watch;
    watch.setInterval(kWatchInterval);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (ran || !Form2->Modal()) return;
      // Set before work runs: work may pump events itself, as the link test does with WaitUntil,
      // and the timer keeps ticking then. Setting it afterwards would let the next tick start work
      // a second time.
      ran = true;
      work();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
      // A window that has already closed makes the limit irrelevant. Otherwise closing it here
      // ends the modal loop, so a failing test reports and goes on instead of hanging.
      if (!Form2->Modal()) return;
      ADD_FAILURE() << "the About window was still open after the limit";
      Form2->Close();
    });
    watch.start();
    guard.start(std::chrono::duration_cast<std::chrono::milliseconds>(testsupport::kModalLimit));
    testsupport::ClickButton(Form1->Button5);
    // Still false if the window closed before a tick saw it, or did not turn modal at all; callers
    // assert on it because their captured results would then be only initial values.
    return ran;
  }

  int main_activations_ = 0;
};

// Everything of the main window that a user sets or sees.
struct MainWindowState {
  // The first four fields are item indexes, not the values shown: rate 0 stands for the item "25".
  int port;
  int rate;
  int register_number;
  int speed;
  std::vector<std::string> counters;
  std::string identification;
  std::vector<bool> buttons_enabled;
  bool timer_enabled;

  // Compares member by member, with vectors compared by length and order. A new field joins the
  // comparison by itself, but MainState must also fill it.
  bool operator==(const MainWindowState&) const = default;
};

MainWindowState MainState() {
  // The values are matched to the fields by position, so this list must follow the declaration
  // order. The two empty braces are the counters and the button states, filled by the loops below.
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
    state.buttons_enabled.push_back(button->Enabled());
  }
  return state;
}

// Moves every choice of the main window away from what start-up selects.
void ChangeMainChoices() {
  // Each line has a second choice for when the first is already selected, so the index really
  // changes: 2 becomes 3, anything else becomes 2. RadioGroup1 therefore never ends on item 0,
  // which the blocked-click test relies on when it clicks that item.
  Form1->RadioGroup1->SetItemIndex(Form1->RadioGroup1->ItemIndex() == 2 ? 3 : 2);
  Form1->RadioGroup2->SetItemIndex(Form1->RadioGroup2->ItemIndex() == 1 ? 4 : 1);
  Form1->ComboBox1->SetItemIndex(Form1->ComboBox1->ItemIndex() == 5 ? 6 : 5);
  Form1->ComboBox2->SetItemIndex(Form1->ComboBox2->ItemIndex() == 3 ? 2 : 3);
}

bool AboutIsOpen() { return Form2->Modal() && Form2->Visible(); }

// Compares widget pointers, so it holds only when the button itself has the focus, not some other
// widget of the window.
bool FocusIsOnCloseButton() {
  return testsupport::FocusWidgetOf(Form2->Widget()) == Form2->Button1->Widget();
}

// ---- the window and its controls as designed ----

TEST_F(AboutWindowTest, WindowIsFixedWithCloseBoxOnlyAtItsDesignedPlace) {
  // Nothing is opened in this test; it reads the window as created, still hidden, so size and
  // position must be right before the first showing.
  QWidget* window = Form2->Widget();
  EXPECT_EQ(Form2->Caption(), "Информация о программе");
  EXPECT_FALSE(Form2->Visible());
  EXPECT_EQ(window->size(), QSize(Scaled(714), Scaled(399)));
  // Equal minimum and maximum sizes are what stops Qt from letting the user resize the window.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(window->pos(), QPoint(Scaled(230), Scaled(153)));
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
  EXPECT_EQ(Form2->Color(), forms::TColor::clBtnFace);
}

using ControlOf = forms::TControl* (*)();
using ContainerOf = forms::TWinControl* (*)();

// The control and its parent are given as functions, not pointers. The table lives as long as the
// program while the windows are made anew for every test, so each lookup has to go through the
// current Form2.
struct BoundsCase {
  const char* name;
  ControlOf control;
  ContainerOf parent;
  // Left and top count from the parent, not the window: Image1's 10, 10 lies inside Panel1.
  int left;
  int top;
  int width;
  int height;
  bool sizes_to_text;  // a label keeps its designed left and top and fits its text
};

forms::TWinControl* TheForm() { return Form2; }
forms::TWinControl* ThePanel() { return Form2->Panel1; }

// The lambdas name their return type because a lambda returning a label or button pointer would
// not convert to ControlOf. ViewOfAbout walks this table too, so a new row is also compared
// between openings.
const BoundsCase kDesignBounds[] = {
    {"Label1", []() -> forms::TControl* { return Form2->Label1; }, TheForm, 217, 20, 256, 25, true},
    {"Panel1", []() -> forms::TControl* { return Form2->Panel1; }, TheForm, 325, 59, 306, 159,
     false},
    {"Image1", []() -> forms::TControl* { return Form2->Image1; }, ThePanel, 10, 10, 287, 139,
     false},
    {"Label2", []() -> forms::TControl* { return Form2->Label2; }, TheForm, 20, 148, 124, 16, true},
    {"Label6", []() -> forms::TControl* { return Form2->Label6; }, TheForm, 20, 187, 251, 16, true},
    {"Label3", []() -> forms::TControl* { return Form2->Label3; }, TheForm, 20, 226, 340, 16, true},
    {"Label4", []() -> forms::TControl* { return Form2->Label4; }, TheForm, 20, 266, 600, 16, true},
    {"Label5", []() -> forms::TControl* { return Form2->Label5; }, TheForm, 20, 305, 667, 16, true},
    {"Button1", []() -> forms::TControl* { return Form2->Button1; }, TheForm, 614, 354, 92, 31,
     false},
};

TEST_F(AboutWindowTest, ControlsSitAtTheirDesignedBounds) {
  for (const BoundsCase& c : kDesignBounds) {
    SCOPED_TRACE(c.name);
    forms::TControl* control = c.control();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Parent(), c.parent());
    // These four are the design values and hold for labels as well; only the widget geometry below
    // is allowed to differ in size.
    EXPECT_EQ(control->Left(), c.left);
    EXPECT_EQ(control->Top(), c.top);
    EXPECT_EQ(control->Width(), c.width);
    EXPECT_EQ(control->Height(), c.height);
    const QRect shown = control->Widget()->geometry();
    EXPECT_EQ(shown.topLeft(), QPoint(Scaled(c.left), Scaled(c.top)));
    // A label's real size depends on the font and its text, so only its corner is fixed here. The
    // next test checks that the text fits.
    if (!c.sizes_to_text) {
      EXPECT_EQ(shown.size(), QSize(Scaled(c.width), Scaled(c.height)));
    }
  }
}

TEST_F(AboutWindowTest, LabelsShowTheirWholeTextInsideTheWindowClearOfFrameAndButton) {
  // The labels, the panel and the button are all children of the form, so their geometries share
  // one coordinate system with this rectangle. By design Label6 ends at 20 + 251 = 271 with the
  // panel starting at 325, and Label5 ends at 20 + 667 = 687 in a window 714 wide. Those gaps are
  // the room left for wider fonts or longer texts.
  const QRect client(QPoint(0, 0), Form2->Widget()->size());
  const QRect frame = Form2->Panel1->Widget()->geometry();
  const QRect button = Form2->Button1->Widget()->geometry();
  for (const BoundsCase& c : kDesignBounds) {
    if (!c.sizes_to_text) continue;
    SCOPED_TRACE(c.name);
    const QWidget* label = c.control()->Widget();
    const QRect shown = label->geometry();
    // A label narrower or lower than its size hint would cut off its text even while lying inside
    // the window.
    EXPECT_GE(shown.width(), label->sizeHint().width());
    EXPECT_GE(shown.height(), label->sizeHint().height());
    EXPECT_TRUE(client.contains(shown)) << shown.right() << " > " << client.right();
    EXPECT_FALSE(shown.intersects(frame));
    EXPECT_FALSE(shown.intersects(button));
  }
}

struct TextCase {
  const char* name;
  std::string (*shown)();
  const char* expected;
};

// Texts are compared exactly, including the two spaces in a row in Label5. The captions are read
// on each call, so the same table serves the design test and ViewOfAbout.
const TextCase kTexts[] = {
    {"Label1", [] { return Form2->Label1->Caption(); }, "ООО \"Melvik\""},
    {"Label2", [] { return Form2->Label2->Caption(); }, "Тест связи с ЭККА"},
    {"Label6", [] { return Form2->Label6->Caption(); }, "Операционная система Windows95/98"},
    {"Label3", [] { return Form2->Label3->Caption(); },
     "Тест связи с ЭККА Melvik, версия 4.01 (сборка для Linux)"},
    {"Label4", [] { return Form2->Label4->Caption(); },
     "Разработчик: группа разработки сервисных программ, ООО \"Melvik\", service@melvik.example"},
    {"Label5", [] { return Form2->Label5->Caption(); },
     "Назначение программы: Программа предназначена для тестирования  сетевого адаптера ЭККА"},
    {"Button1", [] { return Form2->Button1->Caption(); }, "Закрыть"},
    {"Panel1", [] { return Form2->Panel1->Caption(); }, ""},
};

TEST_F(AboutWindowTest, ShowsTheDesignedTexts) {
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.shown(), c.expected);
  }
}

TEST_F(AboutWindowTest, CompanyLineIsLargeBlueBoldItalicUnderlinedAndTheRestUseTheWindowFont) {
  // The font is checked twice: first the value the control holds, then what reached the Qt widget,
  // where the height is scaled and the colour sits in the palette.
  const forms::TFont company{.Name = "MS Sans Serif",
                             .Height = 20,
                             .Color = forms::TColor::clBlue,
                             .Bold = true,
                             .Italic = true,
                             .Underline = true};
  EXPECT_EQ(Form2->Label1->Font(), company);
  const QWidget* label1 = Form2->Label1->Widget();
  EXPECT_EQ(label1->font().pixelSize(), Scaled(20));
  EXPECT_TRUE(label1->font().bold());
  EXPECT_TRUE(label1->font().italic());
  EXPECT_TRUE(label1->font().underline());
  EXPECT_EQ(label1->palette().color(QPalette::WindowText), QColor(0, 0, 255));

  // Colour and styles are left at TFont's defaults, and the whole value is compared, so a stray
  // colour on one of these controls fails too.
  const forms::TFont window{.Name = "MS Sans Serif", .Height = 14};
  EXPECT_EQ(Form2->Font(), window);
  // The vector type is spelled out because a braced list mixing label and button pointers has no
  // common type to deduce.
  for (forms::TControl* control :
       std::vector<forms::TControl*>{Form2->Label2, Form2->Label6, Form2->Label3, Form2->Label4,
                                     Form2->Label5, Form2->Button1}) {
    SCOPED_TRACE(control->Widget()->metaObject()->className());
    EXPECT_EQ(control->Font(), window);
    const QFont shown = control->Widget()->font();
    EXPECT_EQ(shown.pixelSize(), Scaled(14));
    EXPECT_FALSE(shown.bold() || shown.italic() || shown.underline());
  }
}

TEST_F(AboutWindowTest, CloseButtonIsFirstInTabOrderAndNeitherDefaultNorCancel) {
  // First place in the tab order goes with the focus the opening tests expect on this button. The
  // panel comes next but is no tab stop.
  EXPECT_EQ(Form2->Button1->TabOrder(), 0);
  EXPECT_TRUE(Form2->Button1->TabStop());
  EXPECT_EQ(Form2->Panel1->TabOrder(), 1);
  EXPECT_FALSE(Form2->Panel1->TabStop());
  // The cast is unchecked and relies on the button's widget being a QPushButton.
  const auto* button = static_cast<const QPushButton*>(Form2->Button1->Widget());
  EXPECT_FALSE(button->isDefault());
}

TEST_F(AboutWindowTest, PictureIsLoadedAndStretchedOverTheImageArea) {
  ASSERT_FALSE(Form2->Image1->Empty());
  // The picture's own size, which is independent of the 287 by 139 area it is drawn into.
  EXPECT_EQ(Form2->Image1->PictureWidth(), 422);
  EXPECT_EQ(Form2->Image1->PictureHeight(), 193);
  EXPECT_TRUE(Form2->Image1->Stretch());

  QImage picture;
  // The reference is loaded afresh from the program's resources, so the painted result is compared
  // with the source picture rather than with the control's own copy.
  ASSERT_TRUE(picture.load(QStringLiteral(":/about/landscape.bmp")));
  const QImage shown = Form2->Image1->Widget()->grab().toImage();
  ASSERT_EQ(shown.size(), QSize(Scaled(287), Scaled(139)));
  // Stretched, the picture's far corner lands in the area's far corner; drawn at its own size
  // the area would end inside the picture.
  const QColor far_corner = picture.pixelColor(picture.width() - 1, picture.height() - 1);
  // At scale 1 the area's last pixel is (286, 138) and the picture's is (421, 192). An unstretched
  // drawing would show the former in the corner, a stretched one the latter. The scaled area must
  // not exceed the picture, or this pixel would not exist.
  const QColor inside = picture.pixelColor(shown.width() - 1, shown.height() - 1);
  const QColor painted = shown.pixelColor(shown.width() - 1, shown.height() - 1);
  // Allowed difference per colour channel, since scaling may blend neighbouring pixels: 24 still
  // matches, 25 in any one channel does not.
  constexpr int kTolerance = 24;
  const auto near = [](const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
  };
  // If both corners had similar colours, the last check would pass with or without stretching, so
  // a replaced picture must keep them apart.
  ASSERT_FALSE(near(far_corner, inside, kTolerance)) << "the corners must differ to tell";
  EXPECT_TRUE(near(painted, far_corner, kTolerance));
}

// ---- opening from the main window and closing ----

struct CloseCase {
  const char* name;
  void (*close)();
};

// Each way runs inside the modal loop, as part of the work given to OpenAboutAndRun. The keys go
// to Button1, which has the focus when the window opens.
const CloseCase kCloseWays[] = {
    {"button click", [] { testsupport::ClickButton(Form2->Button1); }},
    {"close box", [] { Form2->Widget()->close(); }},
    {"space bar", [] { testsupport::PressKey(Form2->Button1, Qt::Key_Space); }},
    {"enter", [] { testsupport::PressKey(Form2->Button1, Qt::Key_Return); }},
    {"keypad enter", [] { testsupport::PressKey(Form2->Button1, Qt::Key_Enter); }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in CloseCase's namespace.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class AboutClosingTest : public AboutWindowTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(AboutClosingTest, AboutButtonOpensModallyAndClosingLeavesTheMainWindowAsItWas) {
  ShowMainWindow();
  ChangeMainChoices();
  const MainWindowState before = MainState();
  // Must follow ShowMainWindow: the activation at start would otherwise be counted and the
  // expected 0 could not hold.
  CountMainActivations();

  // Results are collected here and checked once the window has closed. A fatal assertion inside
  // the work would only leave the lambda, with the window still open. Starting at false, a value
  // that was not set fails its check.
  bool open_and_modal = false;
  bool main_drawn_enabled = false;
  bool focus_on_button = false;
  bool closed_by_the_way = false;
  ASSERT_TRUE(OpenAboutAndRun([&] {
    open_and_modal = AboutIsOpen() && forms::Application()->ActiveForm() == Form2;
    // The main window takes no input (tested on its own below) but is not greyed out.
    main_drawn_enabled = Form1->Widget()->isEnabled();
    focus_on_button = FocusIsOnCloseButton();
    GetParam().close();
    // The modal loop ends once this handler has returned; the way has asked for it by now.
    closed_by_the_way = Form2->ModalResult() != forms::mrNone;
  }));
  EXPECT_TRUE(open_and_modal);
  EXPECT_TRUE(main_drawn_enabled);
  EXPECT_TRUE(focus_on_button);
  EXPECT_TRUE(closed_by_the_way);

  EXPECT_FALSE(Form2->Visible());
  // Every way must give the same result, the button and its keys as well as the close box.
  EXPECT_EQ(Form2->ModalResult(), forms::mrCancel);
  EXPECT_TRUE(Form1->Widget()->isEnabled());
  EXPECT_EQ(forms::Application()->ActiveForm(), Form1);
  EXPECT_EQ(main_activations_, 0) << "the main window's activation handler ran again";
  EXPECT_EQ(MainState(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, AboutClosingTest, testing::ValuesIn(kCloseWays),
                         [](const testing::TestParamInfo<CloseCase>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c != '\0'; ++c) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so spaces are dropped: "keypad enter" becomes "keypadenter".
                             // Names must still differ from each other afterwards.
                             if (*c != ' ') name += *c;
                           }
                           return name;
                         });

// Runs check inside the About window's modal loop once it has had time to react to what the
// work before did, then closes the window with its button.
void CheckLaterAndClose(const std::function<void()>& check) {
  // The timer fires after the work has returned, so check is captured by copy. The variables that
  // check refers to belong to the test body, which is still waiting in OpenAboutAndRun. The delay
  // has to stay below kModalLimit, or the guard closes the window first.
  QTimer::singleShot(kSettleTime, [check] {
    check();
    testsupport::ClickButton(Form2->Button1);
  });
}

TEST_F(AboutWindowTest, EscapeLeavesTheWindowOpen) {
  ShowMainWindow();
  bool open_after_escape = false;
  ASSERT_TRUE(OpenAboutAndRun([&] {
    // Escape is sent both to the focused button and to the window itself, as either could be the
    // one to handle it.
    testsupport::PressKey(Form2->Button1, Qt::Key_Escape);
    testsupport::PressKey(Form2->Widget(), Qt::Key_Escape);
    CheckLaterAndClose([&] { open_after_escape = AboutIsOpen(); });
  }));
  EXPECT_TRUE(open_after_escape);
  // Closed by the click in CheckLaterAndClose, not by the key.
  EXPECT_FALSE(Form2->Visible());
}

// What an opening of the About window shows.
struct AboutView {
  QPoint position;
  std::vector<std::string> texts;
  std::vector<QRect> bounds;
  QSize picture;
  bool focus_on_button;

  bool operator==(const AboutView&) const = default;
};

AboutView ViewOfAbout() {
  // Matched by position; the empty braces are the texts, bounds and picture size set below. The
  // position is the widget's, in scaled pixels.
  AboutView view{Form2->Widget()->pos(), {}, {}, {}, FocusIsOnCloseButton()};
  for (const TextCase& c : kTexts) view.texts.push_back(c.shown());
  for (const BoundsCase& c : kDesignBounds)
    view.bounds.push_back(c.control()->Widget()->geometry());
  view.picture = QSize(Form2->Image1->PictureWidth(), Form2->Image1->PictureHeight());
  return view;
}

TEST_F(AboutWindowTest, SecondOpeningShowsTheSameWindowAtTheSamePlace) {
  ShowMainWindow();
  std::vector<AboutView> views;
  for (int opening = 0; opening < 2; ++opening) {
    // The view is taken before the key press, while the window is still open and has its focus.
    ASSERT_TRUE(OpenAboutAndRun([&] {
      views.push_back(ViewOfAbout());
      testsupport::PressKey(Form2->Button1, Qt::Key_Space);
    }));
    EXPECT_FALSE(Form2->Visible()) << "opening " << opening;
  }
  // Fatal, because the lines below index both elements.
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[1], views[0]);
  // The same place the window has before it is first shown, so opening must neither centre nor
  // move it.
  EXPECT_EQ(views[0].position, QPoint(Scaled(230), Scaled(153)));
  EXPECT_TRUE(views[1].focus_on_button);
}

TEST_F(AboutWindowTest, ClicksOnTheMainWindowDoNothingWhileItIsOpen) {
  ShowMainWindow();
  ChangeMainChoices();
  const MainWindowState before = MainState();
  // Because during starts out equal to before, only this flag proves that the delayed check ran.
  bool still_open = false;
  MainWindowState during = before;
  ASSERT_TRUE(OpenAboutAndRun([&] {
    testsupport::ClickButton(Form1->Button1);  // Start
    testsupport::ClickButton(Form1->Button6);  // scale adapter test
    // The selection is at item 2 or 3 by now, so a click that got through would show as a changed
    // port index.
    testsupport::ClickWidget(Form1->RadioGroup1->ItemWidget(0));
    CheckLaterAndClose([&] {
      still_open = AboutIsOpen();
      during = MainState();
    });
  }));
  EXPECT_TRUE(still_open);
  EXPECT_EQ(during, before);
  // Compared again after closing, which also catches a click that was held back and took effect
  // only then.
  EXPECT_EQ(MainState(), before);
  EXPECT_FALSE(Form3->Visible());
}

TEST_F(AboutWindowTest, RunningLinkTestKeepsCountingBehindTheOpenWindow) {
  // The simulated register answers on one end of a pseudo-terminal, and the program opens the
  // other end as its COM port. The override must be in place before Start is clicked and lasts
  // until the test ends.
  sim::EndpointResult opened = sim::Endpoint::OpenPseudoTerminal();
  ASSERT_TRUE(opened.endpoint) << opened.error;
  sim::RegisterSimulator cash_register(std::move(*opened.endpoint), sim::RegisterConfig{});
  ASSERT_TRUE(cash_register.Start());
  const testsupport::ComPortOverride com1(cash_register.PeerPath());

  ShowMainWindow();
  Form1->RadioGroup1->SetItemIndex(kCom1Item);
  Form1->RadioGroup2->SetItemIndex(kFastestRateItem);
  testsupport::ClickButton(Form1->Button1);
  // Checked without waiting, so the port has to be opened within the click itself.
  ASSERT_TRUE(Form1->LinkPort) << "COM1 did not open";
  // Waiting for one good reply shows that the link works before the window opens; a later
  // standstill can then be put down to the window.
  ASSERT_TRUE(testsupport::WaitUntil([] { return Form1->Counters.Ok >= 1; }, kPollsWait));

  TLinkCounters at_open{};
  std::string total_shown_at_open;
  bool kept_counting = false;
  TLinkCounters at_check{};
  std::string total_shown_at_check;
  ASSERT_TRUE(OpenAboutAndRun([&] {
    at_open = Form1->Counters;
    total_shown_at_open = Form1->Edit1->Text();
    // WaitUntil pumps events inside the modal loop, which lets the main window's timer go on
    // firing. Both counts must grow by five, for example Total from 3 to 8, so polls that get no
    // good answer are not enough.
    kept_counting = testsupport::WaitUntil(
        [&] {
          return Form1->Counters.Total >= at_open.Total + kPollsBehind &&
                 Form1->Counters.Ok >= at_open.Ok + kPollsBehind;
        },
        kPollsWait);
    // Counters and shown text are read back to back with no events handled in between; a poll
    // between them would make the two disagree.
    at_check = Form1->Counters;
    total_shown_at_check = Form1->Edit1->Text();
    testsupport::ClickButton(Form2->Button1);
  }));
  EXPECT_TRUE(kept_counting) << "total " << at_open.Total << " -> " << at_check.Total << ", ok "
                             << at_open.Ok << " -> " << at_check.Ok;
  EXPECT_NE(total_shown_at_check, total_shown_at_open);
  EXPECT_EQ(total_shown_at_check, std::to_string(at_check.Total));
  // Covers the whole run since Start, so a single failed poll of any of these kinds fails the
  // test.
  EXPECT_EQ(at_check.NoReply + at_check.BadReply + at_check.NoBlockEnd + at_check.NoChecksum +
                at_check.PortError,
            0);
  // The test goes on after the window has closed, with its Stop button still the way out.
  EXPECT_TRUE(Form1->Timer1->Enabled());
  EXPECT_TRUE(Form1->Button2->Enabled());
  // A new starting point taken after closing, so polls counted behind the window do not satisfy
  // the wait.
  const std::int32_t after_close = Form1->Counters.Total;
  EXPECT_TRUE(
      testsupport::WaitUntil([&] { return Form1->Counters.Total > after_close; }, kPollsWait));

  testsupport::ClickButton(Form1->Button2);
  EXPECT_FALSE(Form1->Timer1->Enabled());
  EXPECT_FALSE(Form1->LinkPort);
  // The simulator is stopped before its summary is read, so the number of requests is final. It
  // may exceed the total seen at the check because polling went on after that.
  cash_register.Stop();
  EXPECT_GE(cash_register.Summary().requests, static_cast<std::size_t>(at_check.Total));
}

}  // namespace
