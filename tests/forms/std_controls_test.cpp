/*
 * Exercises the standard controls through the forms layer and compares what the layer reports with
 * the state of the Qt widget behind it. Button tests share a fixture with a shown form and a
 * focused button whose handler records clicks and sender. The label, edit, panel, group box and
 * form tests build a fresh form each, and many of them look at the widget without showing it. The
 * last test leaves windows aside and checks how components own and delete one another.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>
#include <chrono>
#include <functional>

#include "qt_events.h"
#include "qt_input.h"
#include "test_form.h"

namespace {

using formstest::MakeForm;

// A shown form with one button that counts its clicks.
class ButtonTest : public testing::Test {
 protected:
  // form_ is declared before button_, so it exists when the button is created on it. The handler
  // captures the fixture, which holds both the counts and the form.
  ButtonTest() : form_(MakeForm()), button_(new forms::TButton(form_.get())) {
    button_->SetBounds(10, 10, 92, 31);
    button_->SetCaption("Старт");
    button_->OnClick = [this](forms::TObject* sender) {
      ++clicks_;
      sender_ = sender;
    };
    form_->Show();
    // Lets the window come up before the button takes the focus, which the key tests depend on.
    testsupport::PumpFor(std::chrono::milliseconds{50});
    button_->SetFocus();
  }

  std::unique_ptr<formstest::TestForm> form_;
  forms::TButton* button_;
  int clicks_ = 0;
  forms::TObject* sender_ = nullptr;
};

struct ActivationCase {
  const char* name;
  std::function<void(forms::TButton*)> press;
  int expectedClicks;
};

class ButtonPressTest : public ButtonTest, public testing::WithParamInterface<ActivationCase> {};

// The sender is recorded as a TObject and must be the button itself. Where no click is expected it
// must still be null, so a stray call of the handler shows up in both checks.
TEST_P(ButtonPressTest, RaisesOnClickWithTheButtonAsSender) {
  GetParam().press(button_);
  EXPECT_EQ(clicks_, GetParam().expectedClicks);
  EXPECT_EQ(sender_, GetParam().expectedClicks > 0 ? button_ : nullptr);
}

// Qt has separate codes for the two Enter keys, Key_Return on the main block and Key_Enter on the
// keypad, so both are tried. Escape is the counter-example that must not click.
INSTANTIATE_TEST_SUITE_P(
    Button, ButtonPressTest,
    testing::Values(
        ActivationCase{"Mouse", [](forms::TButton* b) { testsupport::ClickButton(b); }, 1},
        ActivationCase{"Space", [](forms::TButton* b) { testsupport::PressKey(b, Qt::Key_Space); },
                       1},
        ActivationCase{"Enter", [](forms::TButton* b) { testsupport::PressKey(b, Qt::Key_Return); },
                       1},
        ActivationCase{"KeypadEnter",
                       [](forms::TButton* b) { testsupport::PressKey(b, Qt::Key_Enter); }, 1},
        ActivationCase{"Escape",
                       [](forms::TButton* b) { testsupport::PressKey(b, Qt::Key_Escape); }, 0},
        ActivationCase{"ClickCall", [](forms::TButton* b) { b->Click(); }, 1}),
    [](const testing::TestParamInfo<ActivationCase>& info) { return info.param.name; });

// A disabled button has to ignore the direct Click call as well as the mouse, so both are tried
// before the count is checked.
TEST_F(ButtonTest, ADisabledButtonTakesNoClick) {
  button_->SetEnabled(false);
  testsupport::ClickButton(button_);
  button_->Click();
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(button_->Caption(), "Старт");
}

TEST_F(ButtonTest, ADisabledButtonIsDrawnGreyedOut) {
  // The form's font colour must not paint over the style's disabled text colour.
  const QPalette& palette = button_->Widget()->palette();
  EXPECT_NE(palette.color(QPalette::Disabled, QPalette::ButtonText),
            palette.color(QPalette::Active, QPalette::ButtonText));
}

TEST_F(ButtonTest, EscapeLeavesTheFormOpen) {
  testsupport::PressKey(button_, Qt::Key_Escape);
  EXPECT_TRUE(form_->Visible());
}

// The layer keeps the control's own flag, while Qt's isEnabled also takes the parents into
// account. With the form disabled the flag stays true and the widget is off. Once the button is
// disabled itself, enabling the form again must not bring it back.
TEST_F(ButtonTest, EnabledIsTheControlsOwnFlag) {
  form_->SetEnabled(false);
  EXPECT_TRUE(button_->Enabled());
  EXPECT_FALSE(button_->Widget()->isEnabled());
  button_->SetEnabled(false);
  form_->SetEnabled(true);
  EXPECT_FALSE(button_->Enabled());
  EXPECT_FALSE(button_->Widget()->isEnabled());
}

// As with Enabled, a hidden form does not change the button's own flag. Hiding the button while
// the form is hidden must be remembered, so that showing the form leaves it hidden.
TEST_F(ButtonTest, VisibleIsTheControlsOwnFlag) {
  form_->Hide();
  EXPECT_TRUE(button_->Visible());
  button_->SetVisible(false);
  form_->Show();
  EXPECT_FALSE(button_->Visible());
  EXPECT_FALSE(button_->Widget()->isVisible());
}

TEST_F(ButtonTest, TheHintIsTheTooltip) {
  button_->SetHint("Открыть порт");
  EXPECT_EQ(button_->Widget()->toolTip().toStdString(), "Открыть порт");
  EXPECT_EQ(button_->Hint(), "Открыть порт");
}

TEST_F(ButtonTest, FocusedFollowsTheFocus) {
  auto* other = new forms::TButton(form_.get());
  other->SetBounds(110, 10, 92, 31);
  ASSERT_TRUE(button_->Focused());
  other->SetFocus();
  EXPECT_TRUE(other->Focused());
  EXPECT_FALSE(button_->Focused());
}

// Relies on AutoSize being on by default. The width of 5 is far too small for the caption, so the
// label must grow to its size hint, and it must shrink again when the text is emptied.
TEST(LabelTest, WithAutoSizeItFitsItsTextAndKeepsItsPlace) {
  auto form = MakeForm();
  auto* label = new forms::TLabel(form.get());
  label->SetBounds(8, 24, 5, 25);
  label->SetCaption("От кассы нет запроса на вес!");
  const QWidget* widget = label->Widget();
  EXPECT_EQ(widget->size(), widget->sizeHint());
  EXPECT_GT(widget->width(), 5);
  const int longWidth = widget->width();
  label->SetCaption("");
  EXPECT_LT(widget->width(), longWidth);
  EXPECT_EQ(label->Caption(), "");
}

// With AutoSize off a new caption leaves the size alone, and the trailing spaces must survive in
// Caption.
TEST(LabelTest, WithoutAutoSizeItKeepsItsBounds) {
  auto form = MakeForm();
  auto* label = new forms::TLabel(form.get());
  label->SetAutoSize(false);
  label->SetBounds(88, 32, 126, 37);
  const QSize before = label->Widget()->size();
  label->SetCaption("000000  ");
  EXPECT_EQ(label->Widget()->size(), before);
  EXPECT_EQ(label->Caption(), "000000  ");
}

// QLabel by default guesses the format and would show this text as a bold 1. Plain text keeps the
// tags visible as characters.
TEST(LabelTest, ShowsItsTextAsPlainText) {
  auto form = MakeForm();
  auto* label = new forms::TLabel(form.get());
  label->SetCaption("<b>1</b>");
  EXPECT_EQ(static_cast<QLabel*>(label->Widget())->textFormat(), Qt::PlainText);
}

TEST(LabelTest, TextEndsAtANulByteAsWindowTextsDo) {
  auto form = MakeForm();
  auto* label = new forms::TLabel(form.get());
  // The length of 5 is needed because a string built from a bare literal would stop at the NUL.
  // The literal is split in two because "\034" would be read as one octal escape instead of a NUL
  // followed by 3 and 4.
  label->SetCaption(
      std::string("12\0"
                  "34",
                  5));
  EXPECT_EQ(label->Caption(), "12");
}

TEST(LabelTest, TransparentLetsTheParentShowThrough) {
  auto form = MakeForm();
  auto* label = new forms::TLabel(form.get());
  EXPECT_FALSE(label->Transparent());
  EXPECT_TRUE(label->Widget()->autoFillBackground());
  label->SetTransparent(true);
  EXPECT_FALSE(label->Widget()->autoFillBackground());
}

// Typing is dropped while the box is read-only and accepted afterwards. The result is "120", not
// "012", because the assigned text leaves the cursor at its start and the typed digits go in front
// of the 0.
TEST(EditTest, ReadOnlyTextCannotBeTypedOver) {
  auto form = MakeForm();
  auto* edit = new forms::TEdit(form.get());
  edit->SetBounds(187, 187, 80, 24);
  edit->SetReadOnly(true);
  edit->SetText("0");
  form->Show();
  edit->SetFocus();
  testsupport::TypeText(edit, "12");
  EXPECT_EQ(edit->Text(), "0");
  EXPECT_TRUE(edit->ReadOnly());
  edit->SetReadOnly(false);
  testsupport::TypeText(edit, "12");
  EXPECT_EQ(edit->Text(), "120");
}

TEST(PanelTest, ShowsItsBevelAndCaption) {
  auto form = MakeForm();
  auto* panel = new forms::TPanel(form.get());
  EXPECT_EQ(panel->BevelOuter(), forms::TBevelCut::bvRaised);
  // The same frame is read again after the bevel changes, so the change has to reach the existing
  // widget.
  const auto* frame = static_cast<QFrame*>(panel->Widget());
  EXPECT_EQ(frame->frameShadow(), QFrame::Raised);
  panel->SetBevelOuter(forms::TBevelCut::bvNone);
  EXPECT_EQ(frame->frameShape(), QFrame::NoFrame);
  panel->SetCaption("Panel1");
  EXPECT_EQ(panel->Caption(), "Panel1");
}

TEST(GroupBoxTest, HoldsItsChildrenAndCaption) {
  auto form = MakeForm();
  auto* group = new forms::TGroupBox(form.get());
  group->SetCaption("Скорость");
  // Created with the group as its owner and given no parent explicitly, the box must still have
  // the group as parent, both in the layer and among the Qt widgets.
  auto* box = new forms::TComboBox(group);
  EXPECT_EQ(group->Caption(), "Скорость");
  EXPECT_EQ(box->Parent(), group);
  EXPECT_TRUE(group->Widget()->isAncestorOf(box->Widget()));
}

// The minimise icon by itself gives no button, since it depends on the system menu icon. With both
// set, close and minimise appear but maximise does not. The flags are fetched anew after each
// change because windowFlags returns a copy.
TEST(FormTest, KeepsCaptionColourAndBorderIcons) {
  auto form = MakeForm();
  form->SetCaption("Тест связи с ЭККА Melvik (ver. 4.01)");
  EXPECT_EQ(form->Widget()->windowTitle().toStdString(), "Тест связи с ЭККА Melvik (ver. 4.01)");
  form->SetBorderIcons({forms::TBorderIcon::biMinimize});
  const Qt::WindowFlags bare = form->Widget()->windowFlags();
  EXPECT_FALSE(bare.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_FALSE(bare.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(bare.testFlag(Qt::WindowCloseButtonHint));
  form->SetBorderIcons({forms::TBorderIcon::biSystemMenu, forms::TBorderIcon::biMinimize});
  const Qt::WindowFlags withMenu = form->Widget()->windowFlags();
  EXPECT_TRUE(withMenu.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(withMenu.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(withMenu.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(form->Color(), forms::TColor::clBtnFace);
}

// Deleting one component early must take it off the owner's list, or the owner would delete it a
// second time. The count is 1 after the early delete and 3 once the inner scope ends and the owner
// deletes the other two. The counter lives outside that scope so it can still be read.
TEST(ComponentTest, AnOwnerDeletesWhatItOwnsAndAnEarlierDeleteLeavesTheList) {
  int deleted = 0;
  struct Counted : forms::TComponent {
    Counted(forms::TComponent* owner, int* counter) : TComponent(owner), counter_(counter) {}
    ~Counted() override { ++*counter_; }
    int* counter_;
  };
  {
    forms::TComponent owner(nullptr);
    new Counted(&owner, &deleted);
    auto* early = new Counted(&owner, &deleted);
    new Counted(&owner, &deleted);
    delete early;
    EXPECT_EQ(deleted, 1);
  }
  EXPECT_EQ(deleted, 3);
}

}  // namespace
