/*
 * Builds the scale test window and, during a run, answers the cash register from inside the Start
 * button's click handler. Button2Click opens the port, then RunServingLoop makes pass after pass
 * on the same thread and pumps window messages once per pass. Button clicks, weight edits and the
 * watchdog tick get their turn in that pump, so Button3Click merely sets StopRequested for the
 * loop to find. Timer1 is the watchdog: it is on only during a run, the first byte of a request
 * restarts its count, and its expiry gives the red signal. Its interval comes from Form1's
 * settings in FormActivate.
 */
#include "unit3.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "diag.h"
#include "port_failure_text.h"
#include "scale_wire.h"
#include "scheduling.h"
#include "unit1.h"
#include "watchdog_interval.h"

TForm3* Form3 = nullptr;

namespace {

constexpr std::string_view kCaption = "Тест весового адаптера";
constexpr std::string_view kMessageAnswered = "От кассы получен запрос на вес!";
constexpr std::string_view kMessageBadRequest = "Некорректный запрос от кассы!";
constexpr std::string_view kMessageNoRequest = "От кассы нет запроса на вес!";
constexpr std::string_view kMessageCannotOpen = "Невозможно открыть порт";
// The comma has to stay the fourth character, because the reply's weight field is built without
// that position; six digits and the comma make the seven characters of kWeightMaxLength.
constexpr std::string_view kWeightMask = "000,000";
constexpr std::string_view kZeroWeight = "000,000";
constexpr int kWeightMaxLength = 7;

// The green and red signals hold the whole application for this long.
constexpr auto kSignalTime = std::chrono::milliseconds{300};

const forms::TFont kFormFont{.Name = "MS Sans Serif", .Height = 13};
const forms::TFont kLargeSansFont{.Name = "MS Sans Serif", .Height = 23};
const forms::TFont kLargeSerifFont{.Name = "Times New Roman", .Height = 23};

struct Bounds {
  int left, top, width, height;
};

// Returns the control under its own type, so that creating, placing and storing it fit in one
// expression.
template <class Control>
Control* Place(Control* control, Bounds bounds) {
  control->SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
  return control;
}

forms::TLabel* MakeLabel(forms::TWinControl* parent, std::string_view caption, Bounds bounds) {
  auto* label = Place(new forms::TLabel(parent), bounds);
  label->SetCaption(caption);
  return label;
}

forms::TButton* MakeButton(forms::TWinControl* parent, std::string_view caption, Bounds bounds,
                           int tabOrder, bool enabled) {
  auto* button = Place(new forms::TButton(parent), bounds);
  button->SetCaption(caption);
  button->SetTabOrder(tabOrder);
  button->SetEnabled(enabled);
  return button;
}

forms::TComboBox* MakeList(forms::TWinControl* parent, const std::vector<std::string>& items,
                           Bounds bounds, int tabOrder) {
  auto* list = Place(new forms::TComboBox(parent), bounds);
  list->SetStyle(forms::TComboBoxStyle::csDropDown);
  list->SetItems(items);
  list->SetItemIndex(-1);  // no entry selected in the design
  list->SetTabOrder(tabOrder);
  return list;
}

// The box keeps its one line first; a Windows window program has no stderr, so the reason
// that the port's tooltip gives is repeated below it. No entry chosen: nothing to explain.
std::string CannotOpenMessage(const std::string& portHint) {
  std::string message(kMessageCannotOpen);
  if (!portHint.empty()) message += "\n" + portHint;
  return message;
}

// A pass without a request lasts one read time, also on a backend whose reads of a device that
// has gone away (a USB adapter pulled out) fail at once; else the run loop would spin.
void WaitOutReadTime(sched::Clock::time_point passStart) {
  const auto elapsed = sched::Clock::now() - passStart;
  if (elapsed < serial::kReadTimeout) {
    // Rounded up, since a remainder below one millisecond would otherwise become a sleep of zero:
    // 0.4 ms left sleeps 1 ms.
    sched::Sleep(std::chrono::ceil<std::chrono::milliseconds>(serial::kReadTimeout - elapsed));
  }
}

}  // namespace

TForm3::TForm3(forms::TApplication* owner) : forms::TForm(owner) {
  SetCaption(kCaption);
  SetBorderIcons({forms::TBorderIcon::biSystemMenu, forms::TBorderIcon::biMinimize});
  SetClientSize(349, 465);
  SetPosition(611, 188);
  SetColor(forms::TColor::clBtnFace);
  SetFont(kFormFont);
  // The controls come first: BindEvents dereferences the pointers that BuildControls sets.
  BuildControls();
  BindEvents();
}

void TForm3::BuildControls() {
  Panel1 = Place(new forms::TPanel(this), {8, 8, 337, 233});
  Panel1->SetTabOrder(0);
  Label6 = MakeLabel(Panel1, "Номер COM порта:", {32, 40, 125, 16});
  // An entry's position is the port index that Button2Click passes on, and index 0 opens COM1, so
  // the list must stay in order and without gaps.
  ComboBox2 =
      MakeList(Panel1, {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9"},
               {168, 32, 145, 24}, 2);
  Label1 = MakeLabel(Panel1, "Введите контрольный вес:", {24, 96, 257, 26});
  Label1->SetFont(kLargeSerifFont);
  MaskEdit1 = Place(new forms::TMaskEdit(Panel1), {88, 136, 105, 37});
  MaskEdit1->SetEditMask(kWeightMask);
  MaskEdit1->SetMaxLength(kWeightMaxLength);
  MaskEdit1->SetText(kZeroWeight);
  MaskEdit1->SetFont(kLargeSansFont);
  MaskEdit1->SetTabOrder(0);
  Label3 = MakeLabel(Panel1, "Кг.", {208, 144, 25, 25});
  Label3->SetFont(kLargeSansFont);
  Label4 = MakeLabel(Panel1, "Таймаут:", {16, 200, 64, 16});
  ComboBox1 = MakeList(Panel1, {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"},
                       {88, 192, 105, 24}, 1);
  Label5 = MakeLabel(Panel1, "секунд", {200, 200, 46, 16});

  Panel2 = Place(new forms::TPanel(this), {8, 256, 337, 89});
  Panel2->SetTabOrder(2);
  Label2 = MakeLabel(Panel2, "", {8, 24, 5, 25});
  Label2->SetFont(kLargeSansFont);
  Shape1 = Place(new forms::TShape(Panel2), {56, 56, 225, 25});
  Shape1->SetBrushColor(forms::TColor::clYellow);

  Button2 = MakeButton(this, "Старт", {8, 368, 75, 25}, 3, true);
  Button3 = MakeButton(this, "Стоп", {96, 368, 75, 25}, 4, false);
  Button4 = MakeButton(this, "Сбросить", {248, 368, 75, 25}, 5, false);
  Button1 = MakeButton(this, "Выход", {248, 424, 75, 25}, 1, true);

  Timer1 = new forms::TTimer(this);  // created disabled; its interval is set on activation
}

void TForm3::BindEvents() {
  Button1->OnClick = [this](forms::TObject* sender) { Button1Click(sender); };
  Button2->OnClick = [this](forms::TObject* sender) { Button2Click(sender); };
  Button3->OnClick = [this](forms::TObject* sender) { Button3Click(sender); };
  Button4->OnClick = [this](forms::TObject* sender) { Button4Click(sender); };
  Timer1->OnTimer = [this](forms::TObject* sender) { Timer1Timer(sender); };
  OnShow = [this](forms::TObject* sender) { FormShow(sender); };
  OnActivate = [this](forms::TObject* sender) { FormActivate(sender); };
}

void TForm3::Button1Click(forms::TObject*) { Close(); }

// Returns only when the run has ended or the port did not open. Start, Exit and Reset are disabled
// first because the loop pumps messages: a second Start click would enter this handler again
// inside the first, and Reset would enable Start and disable Stop in mid-run.
void TForm3::Button2Click(forms::TObject*) {
  // The previous run left this at 1; without the reset the loop would end after its first pass.
  StopRequested = 0;
  Button1->SetEnabled(false);
  Button2->SetEnabled(false);
  Button4->SetEnabled(false);
  Button3->SetEnabled(true);

  // Belongs to this run alone; a successful open replaces the zeros with the counting pattern 01
  // to 09. If only a first byte 00 then arrives, the buffer reads 00 02 03 and so on, which does
  // not match the request.
  scalewire::TRequestBuffer requestBuffer{};
  const int portIndex = ComboBox2->ItemIndex();
  const bool opened =
      scalewire::OpenScalePort(serial::SystemPorts(), ScalePort, portIndex, requestBuffer);
  // Has to follow the open, whose failure reason is left in the opener; the hint is refreshed
  // after a success too.
  ShowPortHint(portIndex);
  if (!opened) {
    const std::string name = serial::ComPortName(portIndex);
    diag::WriteLine(serial::PortFailureLine(serial::SystemPorts(), name));
    forms::ShowMessage(CannotOpenMessage(serial::PortHint(serial::SystemPorts(), name)));
    ShowIdleButtons();
    MaskEdit1->SetFocus();
    return;
  }
  Label2->SetCaption("");
  Timer1->SetEnabled(true);
  RunServingLoop(requestBuffer);
  // Goes off before the window turns idle: a later tick would show the red signal, and Signal
  // would switch the timer on again.
  Timer1->SetEnabled(false);
  scalewire::CloseScalePort(ScalePort);
  ShowIdleButtons();
  MaskEdit1->SetFocus();
}

// One pass after another until Stop: each pass waits at most two read times for a request,
// and the one message pump per pass keeps Stop, the watchdog and painting working.
void TForm3::RunServingLoop(scalewire::TRequestBuffer& requestBuffer) {
  const auto restartWatchdog = [this] { RestartWatchdog(); };
  while (true) {
    // Read afresh for each pass, so a weight edited during the run counts from the next pass on.
    const std::string weightText = MaskEdit1->Text();
    // Taken before the pass, so that the time its read already used is deducted from the wait: a
    // read that lasted the full time-out adds no sleep.
    const sched::Clock::time_point passStart = sched::Clock::now();
    using scalewire::TScalePassOutcome;
    switch (
        scalewire::ServeScalePass(*ScalePort.Handle, requestBuffer, weightText, restartWatchdog)) {
      case TScalePassOutcome::NoRequest:
        WaitOutReadTime(passStart);
        break;
      case TScalePassOutcome::Answered:
        Label2->SetCaption(kMessageAnswered);
        // The reply has been written by now, so the pause does not delay it; the next request is
        // read only after the pause.
        Signal(forms::TColor::clGreen);
        break;
      case TScalePassOutcome::BadRequest:
      // A failed read after the first byte counts as a bad request. Neither case pauses for a
      // signal, and the watchdog has already been restarted by that first byte.
      case TScalePassOutcome::ReadFailed:
        Label2->SetCaption(kMessageBadRequest);
        break;
    }
    forms::Application()->ProcessMessages();
    // Tested after the pump, in which the Stop click runs, so a click takes effect in the same
    // round. At least one pass is made in every run.
    if (StopRequested != 0) break;
  }
}

// Every byte that begins a request, recognised or not, starts the watchdog count afresh.
void TForm3::RestartWatchdog() {
  Timer1->SetEnabled(false);
  Timer1->SetEnabled(true);
}

// The bar shows the colour for the signal time; the watchdog is off meanwhile, so a signal
// never counts towards its next expiry.
void TForm3::Signal(forms::TColor colour) {
  Shape1->SetBrushColor(colour);
  // Painted at once, because the sleep below keeps the message loop from doing it; without this
  // the colour would not show during the pause.
  Shape1->Repaint();
  Timer1->SetEnabled(false);
  sched::Sleep(kSignalTime);
  Shape1->SetBrushColor(forms::TColor::clYellow);
  Shape1->Repaint();
  // Switched on whatever its state was before, so Signal may be called only during a run; both
  // callers keep to that.
  Timer1->SetEnabled(true);
}

void TForm3::ShowIdleButtons() {
  Button1->SetEnabled(true);
  Button2->SetEnabled(true);
  Button3->SetEnabled(false);
  Button4->SetEnabled(true);
}

void TForm3::Button3Click(forms::TObject*) { StopRequested = 1; }

void TForm3::ShowPortHint(int portIndex) {
  // With no entry chosen the index is -1, and there is no item to carry the hint.
  if (portIndex < 0 || portIndex >= ComboBox2->ItemCount()) return;
  ComboBox2->SetItemHint(portIndex,
                         serial::PortHint(serial::SystemPorts(), serial::ComPortName(portIndex)));
}

// Meant for the idle window: it enables Start without looking whether a run is on, and relies on
// Button2Click keeping this button disabled until the run ends.
void TForm3::Button4Click(forms::TObject*) {
  MaskEdit1->SetText(kZeroWeight);
  Label2->SetCaption("");
  Button2->SetEnabled(true);
  Button3->SetEnabled(false);
  Button4->SetEnabled(false);
  MaskEdit1->SetFocus();
}

// Runs inside the loop's message pump. Signal restarts the count when it ends, so a silent
// register brings the red signal again after each interval plus the 300 ms of the signal itself.
void TForm3::Timer1Timer(forms::TObject*) {
  Label2->SetCaption(kMessageNoRequest);
  Signal(forms::TColor::clRed);
}

void TForm3::FormShow(forms::TObject*) { MaskEdit1->SetFocus(); }

// Overwrites the weight in the box with the one from the settings each time it runs, so a weight
// typed here lasts only until the next activation.
void TForm3::FormActivate(forms::TObject*) {
  // Without Form1 the texts stay as BuildControls left them and the watchdog interval is not set
  // here.
  if (Form1 == nullptr) return;
  const TSettings& settings = Form1->Settings;
  MaskEdit1->SetText(settings.ControlWeightText);
  MaskEdit1->SetFocus();
  ComboBox1->SetText(std::to_string(settings.Timeout));
  Timer1->SetInterval(WatchdogIntervalMs(settings.Timeout));
}
