// The link test window: the main window of the program. It chooses port, speed, register and
// poll rate, runs the polls from its timer, counts how they end and shows the register's
// identification number; it opens the About and the scale test windows.
#pragma once

#include <random>
#include <string>

#include "com_port.h"
#include "forms.h"
#include "link_counters.h"
#include "link_protocol.h"
#include "serial_port.h"
#include "settings.h"

class TForm1 : public forms::TForm {
 public:
  explicit TForm1(forms::TApplication* owner);
  ~TForm1() override;

  // The controls, owned by the form.
  forms::TRadioGroup* RadioGroup1 = nullptr;  // port
  forms::TButton* Button1 = nullptr;          // Start
  forms::TButton* Button2 = nullptr;          // Stop
  forms::TRadioGroup* RadioGroup2 = nullptr;  // poll rate
  forms::TEdit* Edit1 = nullptr;              // Total
  forms::TEdit* Edit2 = nullptr;              // Ok
  forms::TEdit* Edit3 = nullptr;              // NoReply
  forms::TLabel* Label1 = nullptr;
  forms::TLabel* Label2 = nullptr;
  forms::TLabel* Label3 = nullptr;
  forms::TButton* Button3 = nullptr;  // Reset
  forms::TButton* Button4 = nullptr;  // Exit
  forms::TEdit* Edit4 = nullptr;      // BadReply
  forms::TLabel* Label4 = nullptr;
  forms::TEdit* Edit5 = nullptr;  // NoBlockEnd
  forms::TLabel* Label5 = nullptr;
  forms::TEdit* Edit6 = nullptr;  // NoChecksum
  forms::TLabel* Label6 = nullptr;
  forms::TPanel* Panel2 = nullptr;
  forms::TLabel* Label10 = nullptr;
  forms::TEdit* Edit7 = nullptr;  // PortError
  forms::TLabel* Label7 = nullptr;
  forms::TButton* Button5 = nullptr;  // About
  forms::TLabel* Label8 = nullptr;    // identification number
  forms::TGroupBox* GroupBox1 = nullptr;
  forms::TComboBox* ComboBox1 = nullptr;  // register number
  forms::TTimer* Timer1 = nullptr;        // one poll per tick
  forms::TGroupBox* GroupBox2 = nullptr;
  forms::TComboBox* ComboBox2 = nullptr;  // speed
  forms::TButton* Button6 = nullptr;      // scale adapter test

  TLinkCounters Counters;
  serial::PortHandle LinkPort;  // held from a successful Start to Stop
  serial::COMMTIMEOUTS Timeouts;
  serial::DCB Dcb;  // kept from one Start to the next
  TSettings Settings;

  void FormCreate(forms::TObject* Sender);
  void FormActivate(forms::TObject* Sender);
  void Button1Click(forms::TObject* Sender);  // Start
  void Button2Click(forms::TObject* Sender);  // Stop
  void Button3Click(forms::TObject* Sender);  // Reset
  void Button4Click(forms::TObject* Sender);  // Exit
  void Button5Click(forms::TObject* Sender);  // About
  void Button6Click(forms::TObject* Sender);  // scale adapter test
  void Timer1Timer(forms::TObject* Sender);   // one poll

 private:
  void BuildControls();
  void BuildCounterRow(forms::TEdit*& edit, forms::TLabel*& label, const char* caption, int editTop,
                       int labelTop, int tabOrder);
  forms::TEdit* CounterEdit(linkwire::TPollOutcome outcome) const;
  // Where the settings came from, and each line of the file passed over: the tooltip of the
  // speed group and its list, and the diagnostics line at start.
  void ShowSettingsReport(const std::string& directory);
  // Device paths of the COM names as tooltips of the port choices of both test windows and
  // of the port error counter, each with what stands against the port.
  void ShowPortMapHints();

  std::mt19937 random_;  // the random rate's generator, seeded once in FormCreate
};

extern TForm1* Form1;
