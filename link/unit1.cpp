/*
 * Runs the link test from one window. Activation takes port and speed from the settings, Start
 * opens the port, the timer then makes one poll per tick, and Stop closes the port again. LinkPort
 * ties these steps together: it is non-null from a successful Start until Stop, and a tick without
 * it does nothing. Start also leaves the line settings in Dcb, whose baud rate each poll uses. A
 * poll's outcome selects both the counter to raise and the edit box that shows it, so the two
 * mappings must agree.
 */
#include "unit1.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "diag.h"
#include "link_selection.h"
#include "port_failure_text.h"
#include "rate_table.h"
#include "settings_path.h"
#include "settings_report.h"
#include "system_ports.h"
#include "unit2.h"
#include "unit3.h"

TForm1* Form1 = nullptr;

namespace {

constexpr int kFontHeight = 14;
constexpr int kIdFontHeight = 33;
constexpr int kDesignRegister = 1;    // register number selected at creation
// An index into linkselect::kLinkSpeeds, so inserting a speed before 38400 shifts what this
// selects.
constexpr int kDesignSpeedItem = 10;  // "38400"
constexpr int kDesignPortItem = 1;    // "Com2", until the settings choose
constexpr int kDesignRateItem = 11;   // 300 ms
constexpr int kRegisterCount = 17;    // registers 0 to 16
constexpr int kLinkPortCount = 8;     // "Com1" to "Com8"
constexpr int kScalePortCount = 9;    // "COM1" to "COM9" in the scale test window
constexpr int kPortColumns = 4;
constexpr int kRateColumns = 3;

// Counter rows: edit boxes at Left 187 (80 x 24), labels at Left 0, 16 high.
constexpr int kCounterEditLeft = 187;
constexpr int kCounterEditWidth = 80;
constexpr int kCounterEditHeight = 24;
constexpr int kCounterLabelLeft = 0;
constexpr int kCounterLabelWidth = 180;
constexpr int kCounterLabelHeight = 16;

constexpr std::string_view kProgramName = "melvik-test";  // the start of every diagnostics line
constexpr const char* kZero = "0";
constexpr const char* kIdDesignText = "000000  ";

// Item index and register number are the same here, because the numbers start at 0 without gaps.
// Timer1Timer passes the index straight to PollRegister and relies on this.
std::vector<std::string> RegisterItems() {
  std::vector<std::string> items;
  items.reserve(kRegisterCount);
  for (int number = 0; number < kRegisterCount; ++number) items.push_back(std::to_string(number));
  return items;
}

// The items are bare decimal digits because Button1Click passes the selected text on as the speed
// part of the mode string, as in "COM2:38400,N,8,2".
std::vector<std::string> SpeedItems() {
  std::vector<std::string> items;
  items.reserve(linkselect::kLinkSpeeds.size());
  for (const std::int32_t speed : linkselect::kLinkSpeeds) items.push_back(std::to_string(speed));
  return items;
}

// Item n stands for port n + 1. OpenLinkPort receives the index and not this text, so the order
// must stay gapless from 1.
std::vector<std::string> LinkPortItems() {
  std::vector<std::string> items;
  for (int number = 1; number <= kLinkPortCount; ++number) {
    items.push_back("Com" + std::to_string(number));
  }
  return items;
}

// These texts are labels and are not parsed; the meaning comes from the position, through
// linkrate::StartInterval. Item 4, "125", yields 25 * (4 + 1) = 125 ms. The last three must stay
// at 12, 13 and 14 to match kSlowIndex, kRandomIndex and kContinuousIndex.
const std::vector<std::string> kRateItems{"25",  "50",  "75",  "100",       "125",
                                          "150", "175", "200", "225",       "250",
                                          "275", "300", "500", "Случайная", "Непрерывно"};

// Rewrites a counter's edit box; called only for a counter that changed.
void ShowCounter(forms::TEdit* edit, std::int32_t value) { edit->SetText(std::to_string(value)); }

}  // namespace

// The order matters: FormCreate dereferences the combo boxes and Button2, so BuildControls has to
// run before DoCreate, and the handlers are attached before it as well.
TForm1::TForm1(forms::TApplication* owner) : forms::TForm(owner) {
  SetCaption("Тест связи с ЭККА Melvik (ver. 4.01)");
  SetClientSize(649, 538);
  SetPosition(401, 151);
  SetBorderIcons({forms::TBorderIcon::biMinimize});
  SetColor(forms::TColor::clBtnFace);
  SetFont(forms::TFont{.Name = "MS Sans Serif", .Height = kFontHeight});
  BuildControls();
  OnCreate = [this](forms::TObject* sender) { FormCreate(sender); };
  OnActivate = [this](forms::TObject* sender) { FormActivate(sender); };
  DoCreate();
  Settings.IniPath.clear();
  Settings.ControlWeightText.clear();
}

TForm1::~TForm1() = default;

// A container has to be created before the controls placed in it: Panel2 before Label10 and
// Label8, each group box before its combo box. Bounds inside a container count from its own
// corner. Tab order is given explicitly, so moving a block here does not change it.
void TForm1::BuildControls() {
  RadioGroup1 = new forms::TRadioGroup(this);
  RadioGroup1->SetCaption("Порт");
  RadioGroup1->SetColumns(kPortColumns);
  RadioGroup1->SetItems(LinkPortItems());
  RadioGroup1->SetItemIndex(kDesignPortItem);
  RadioGroup1->SetBounds(295, 0, 336, 80);
  RadioGroup1->SetTabOrder(5);

  Button1 = new forms::TButton(this);
  Button1->SetCaption("Старт");
  Button1->SetBounds(10, 502, 92, 31);
  Button1->SetTabOrder(0);
  Button1->OnClick = [this](forms::TObject* sender) { Button1Click(sender); };

  Button2 = new forms::TButton(this);
  Button2->SetCaption("Стоп");
  Button2->SetBounds(108, 502, 93, 31);
  Button2->SetTabOrder(1);
  Button2->OnClick = [this](forms::TObject* sender) { Button2Click(sender); };

  RadioGroup2 = new forms::TRadioGroup(this);
  RadioGroup2->SetCaption("Частота посылки запросов (мс)");
  RadioGroup2->SetColumns(kRateColumns);
  RadioGroup2->SetItems(kRateItems);
  RadioGroup2->SetItemIndex(kDesignRateItem);
  RadioGroup2->SetBounds(295, 167, 346, 297);
  RadioGroup2->SetTabOrder(6);

  BuildCounterRow(Edit1, Label1, "Всего запросов:", 187, 197, 7);
  BuildCounterRow(Edit2, Label2, "Без ошибок:", 226, 236, 8);
  BuildCounterRow(Edit3, Label3, "Нет ответа от кассы:", 305, 315, 10);

  Button3 = new forms::TButton(this);
  Button3->SetCaption("Сброс");
  Button3->SetBounds(207, 502, 92, 31);
  Button3->SetTabOrder(2);
  Button3->OnClick = [this](forms::TObject* sender) { Button3Click(sender); };

  Button4 = new forms::TButton(this);
  Button4->SetCaption("Выход");
  Button4->SetBounds(551, 502, 93, 31);
  Button4->SetTabOrder(3);
  Button4->OnClick = [this](forms::TObject* sender) { Button4Click(sender); };

  BuildCounterRow(Edit4, Label4, "Неправильный ответ кассы:", 345, 354, 11);
  BuildCounterRow(Edit5, Label5, "Нет конца блока данных:", 384, 394, 12);
  BuildCounterRow(Edit6, Label6, "Нет контрольной суммы:", 423, 433, 13);

  Panel2 = new forms::TPanel(this);
  Panel2->SetBounds(295, 86, 346, 73);
  Panel2->SetTabOrder(14);

  Label10 = new forms::TLabel(Panel2);
  Label10->SetCaption("Идентификационный номер ЭККА");
  Label10->SetAnchors(forms::TAnchors{.Left = true, .Top = true, .Right = true});
  Label10->SetBounds(10, 10, 234, 16);

  BuildCounterRow(Edit7, Label7, "Ошибка порта:", 266, 276, 9);

  Button5 = new forms::TButton(this);
  Button5->SetCaption("Информация о программе");
  Button5->SetBounds(354, 502, 189, 31);
  Button5->SetTabOrder(4);
  Button5->OnClick = [this](forms::TObject* sender) { Button5Click(sender); };

  Label8 = new forms::TLabel(Panel2);
  Label8->SetFont(forms::TFont{
      .Name = "MS Sans Serif", .Height = kIdFontHeight, .Color = forms::TColor::clRed});
  Label8->SetCaption(kIdDesignText);
  Label8->SetBounds(88, 32, 126, 37);

  GroupBox1 = new forms::TGroupBox(this);
  GroupBox1->SetCaption("Номер ЭККА");
  GroupBox1->SetBounds(10, 89, 168, 70);
  GroupBox1->SetTabOrder(15);

  ComboBox1 = new forms::TComboBox(GroupBox1);
  ComboBox1->SetStyle(forms::TComboBoxStyle::csDropDownList);
  ComboBox1->SetItems(RegisterItems());
  ComboBox1->SetBounds(10, 30, 149, 24);
  ComboBox1->SetTabOrder(0);

  Timer1 = new forms::TTimer(this);
  Timer1->OnTimer = [this](forms::TObject* sender) { Timer1Timer(sender); };

  GroupBox2 = new forms::TGroupBox(this);
  GroupBox2->SetCaption("Скорость");
  GroupBox2->SetBounds(30, 0, 198, 80);
  GroupBox2->SetTabOrder(16);

  ComboBox2 = new forms::TComboBox(GroupBox2);
  ComboBox2->SetStyle(forms::TComboBoxStyle::csDropDownList);
  ComboBox2->SetItems(SpeedItems());
  ComboBox2->SetBounds(10, 30, 178, 24);
  ComboBox2->SetTabOrder(0);

  Button6 = new forms::TButton(this);
  Button6->SetCaption("Тест весового адаптера");
  Button6->SetBounds(8, 472, 289, 25);
  Button6->SetTabOrder(17);
  Button6->OnClick = [this](forms::TObject* sender) { Button6Click(sender); };
}

// edit and label are references to the form's member pointers, so the new controls are stored
// directly in members such as Edit1 and Label1. The box starts at "0" to match freshly cleared
// counters.
void TForm1::BuildCounterRow(forms::TEdit*& edit, forms::TLabel*& label, const char* caption,
                             int editTop, int labelTop, int tabOrder) {
  edit = new forms::TEdit(this);
  edit->SetReadOnly(true);
  edit->SetText(kZero);
  edit->SetBounds(kCounterEditLeft, editTop, kCounterEditWidth, kCounterEditHeight);
  edit->SetTabOrder(tabOrder);
  label = new forms::TLabel(this);
  label->SetCaption(caption);
  label->SetBounds(kCounterLabelLeft, labelTop, kCounterLabelWidth, kCounterLabelHeight);
}

// The switch has no default, so compilers can warn when a new outcome is not handled. NoChecksum
// leaves through break to the final return, which gives every path a result.
forms::TEdit* TForm1::CounterEdit(linkwire::TPollOutcome outcome) const {
  using linkwire::TPollOutcome;
  switch (outcome) {
    case TPollOutcome::Ok:
      return Edit2;
    case TPollOutcome::PortError:
      return Edit7;
    case TPollOutcome::NoReply:
      return Edit3;
    case TPollOutcome::BadReply:
      return Edit4;
    case TPollOutcome::NoBlockEnd:
      return Edit5;
    case TPollOutcome::NoChecksum:
      break;
  }
  return Edit6;
}

void TForm1::FormCreate(forms::TObject*) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // The seed has a resolution of one second: two runs created within the same second draw the same
  // random intervals.
  random_.seed(static_cast<std::mt19937::result_type>(seconds.count()));
  Counters = TLinkCounters{};
  LinkPort.reset();
  ComboBox1->SetItemIndex(kDesignRegister);
  ComboBox2->SetItemIndex(kDesignSpeedItem);
  Button2->SetEnabled(false);
}

// Overrides enter the port map before the hints are built, because the hints describe the mapped
// devices. Form3 must already exist, since its port list is filled in here too.
void TForm1::FormActivate(forms::TObject*) {
  TPortEntries ports{};
  const std::string directory = CurrentDirectory();
  ReadSettings(Settings, directory, ports);
  ShowSettingsReport(directory);
  serial::PortMap& map = serial::SystemPorts().Map();
  // Entry n is the device of "COMn"; entry 0 is never set.
  for (std::size_t number = 1; number < ports.size(); ++number) {
    if (ports[number]) map.SetOverride(static_cast<int>(number), *ports[number]);
  }

  Form3->ComboBox2->SetItemIndex(linkselect::PortItemIndex(Settings.SerialScale));
  // A speed missing from the list keeps the current selection: 9600 selects item 6, while 12345
  // changes nothing. The ports differ: a number of 0 or less clears their selection.
  if (const auto speedItem = linkselect::SpeedItemIndex(Settings.SpeedPC)) {
    ComboBox2->SetItemIndex(*speedItem);
  }
  RadioGroup1->SetItemIndex(linkselect::PortItemIndex(Settings.SerialPC));
  ShowPortMapHints();
}

void TForm1::ShowSettingsReport(const std::string& directory) {
  const TSettingsLimits limits{linkselect::kLinkSpeeds, kLinkPortCount, kScalePortCount};
  const std::vector<std::string> lines =
      SettingsReportLines(DescribeSettingsFile(directory, limits));
  std::string hint;
  for (const std::string& line : lines) {
    diag::WriteLine(std::string(kProgramName) + ": " + line);
    // The break goes before each line but the first, so the tooltip has no trailing empty line.
    if (!hint.empty()) hint += '\n';
    hint += line;
  }
  GroupBox2->SetHint(hint);
  ComboBox2->SetHint(hint);
}

// A hint also tells what stands against a port, which opening or closing can change. Activation,
// Start and Stop therefore each call this again.
void TForm1::ShowPortMapHints() {
  const serial::SystemPortOpener& ports = serial::SystemPorts();
  for (int index = 0; index < kLinkPortCount; ++index) {
    RadioGroup1->SetItemHint(index, serial::PortHint(ports, serial::ComPortName(index)));
  }
  for (int index = 0; index < kScalePortCount; ++index) {
    Form3->ComboBox2->SetItemHint(index, serial::PortHint(ports, serial::ComPortName(index)));
  }
  const std::string chosen = serial::PortHint(ports, serial::ComPortName(RadioGroup1->ItemIndex()));
  Edit7->SetHint(chosen);
  Label7->SetHint(chosen);
}

// The old identification number is cleared first, so a number on display belongs to the current
// run. A failed open raises PortError but not Total, and leaves the controls as they were, so that
// another port can be tried at once.
void TForm1::Button1Click(forms::TObject*) {
  Label8->SetCaption("");
  LinkPort = linkwire::OpenLinkPort(serial::SystemPorts(), RadioGroup1->ItemIndex(),
                                    ComboBox2->Text(), Timeouts, Dcb);
  // Comes before the null check so that the tooltips show the reason for a failed open as well.
  ShowPortMapHints();
  if (!LinkPort) {
    const std::string name = serial::ComPortName(RadioGroup1->ItemIndex());
    diag::WriteLine(serial::PortFailureLine(serial::SystemPorts(), name));
    IncrementCounter(Counters.PortError);
    ShowCounter(Edit7, Counters.PortError);
    return;
  }
  // Port, rate and register are locked while polling. The speed list stays enabled, but polls use
  // Dcb.BaudRate, so a new choice takes effect at the next Start.
  Button6->SetEnabled(false);
  RadioGroup2->SetEnabled(false);
  RadioGroup1->SetEnabled(false);
  Button1->SetEnabled(false);
  Button2->SetEnabled(true);
  Button3->SetEnabled(false);
  Button4->SetEnabled(false);
  // The random rate yields nothing here: its first tick comes after the interval the timer already
  // had, and each tick then draws the next one.
  if (const auto interval = linkrate::StartInterval(RadioGroup2->ItemIndex())) {
    Timer1->SetInterval(*interval);
  }
  Timer1->SetEnabled(true);
  // Button2 has to be enabled by now, as a disabled control cannot take the focus.
  Button2->SetFocus();
  ComboBox1->SetEnabled(false);
}

void TForm1::Button2Click(forms::TObject*) {
  // The timer stops before the port closes, so that no further tick polls during or after the
  // closing sequence. CloseLinkPort then leaves LinkPort null.
  Timer1->SetEnabled(false);
  linkwire::CloseLinkPort(LinkPort);
  ShowPortMapHints();
  Button6->SetEnabled(true);
  RadioGroup2->SetEnabled(true);
  RadioGroup1->SetEnabled(true);
  Button1->SetEnabled(true);
  Button2->SetEnabled(false);
  Button3->SetEnabled(true);
  Button4->SetEnabled(true);
  Button1->SetFocus();
  ComboBox1->SetEnabled(true);
}

// Boxes and counters must be cleared together: a box is rewritten only when its counter changes,
// so it would otherwise go on showing the old value.
void TForm1::Button3Click(forms::TObject*) {
  for (forms::TEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7}) {
    edit->SetText(kZero);
  }
  Label8->SetCaption("");
  Counters = TLinkCounters{};
  Button1->SetFocus();
}

void TForm1::Button4Click(forms::TObject*) { Close(); }

void TForm1::Button5Click(forms::TObject*) { Form2->ShowModal(); }

void TForm1::Button6Click(forms::TObject*) { Form3->ShowModal(); }

void TForm1::Timer1Timer(forms::TObject*) {
  // The timer runs only while a Start holds the port; a stray tick without one polls nothing.
  if (!LinkPort) return;
  // Total rises before the poll, and one outcome counter follows after it. A failed Start adds to
  // PortError alone, so the outcome counters can add up to more than Total.
  IncrementCounter(Counters.Total);
  ShowCounter(Edit1, Counters.Total);
  linkwire::RaisePollPriority();
  if (RadioGroup2->ItemIndex() == linkrate::kRandomIndex) {
    // A draw of 2345 gives 2345 % 1000 + 1 = 346 ms.
    Timer1->SetInterval(linkrate::RandomInterval(linkrate::DrawNonNegative(random_)));
  }
  // The poll runs inside the timer handler, so the window handles no other events until it
  // returns.
  const linkwire::TPollResult result =
      linkwire::PollRegister(*LinkPort, ComboBox1->ItemIndex(), Dcb.BaudRate);
  // A reference into Counters, so the increment below changes the stored count and not a copy.
  std::int32_t& counter = CounterFor(Counters, result.Outcome);
  IncrementCounter(counter);
  ShowCounter(CounterEdit(result.Outcome), counter);
  // After any other outcome the last number read stays on display.
  if (result.Outcome == linkwire::TPollOutcome::Ok) {
    Label8->SetCaption(forms::DecodeCp1251(result.IdText));
  }
}
