// The scale test window: plays an electronic scale on a COM port, answers the cash register's
// weight requests with the control weight, and watches with a timer that requests keep coming.
#pragma once

#include <cstdint>

#include "forms.h"
#include "scale_protocol.h"

class TForm3 : public forms::TForm {
 public:
  explicit TForm3(forms::TApplication* owner);

  // Controls, in the design's order; the form owns them.
  forms::TButton* Button1 = nullptr;  // Exit
  forms::TPanel* Panel1 = nullptr;
  forms::TPanel* Panel2 = nullptr;
  forms::TButton* Button2 = nullptr;  // Start
  forms::TButton* Button3 = nullptr;  // Stop
  forms::TButton* Button4 = nullptr;  // Reset
  forms::TLabel* Label1 = nullptr;
  forms::TLabel* Label2 = nullptr;  // message line
  forms::TLabel* Label3 = nullptr;
  forms::TMaskEdit* MaskEdit1 = nullptr;  // weight box
  forms::TComboBox* ComboBox1 = nullptr;  // timeout list, display only
  forms::TLabel* Label4 = nullptr;
  forms::TLabel* Label5 = nullptr;
  forms::TTimer* Timer1 = nullptr;        // watchdog
  forms::TShape* Shape1 = nullptr;        // signal bar
  forms::TComboBox* ComboBox2 = nullptr;  // port list
  forms::TLabel* Label6 = nullptr;

  // The port of the current run with its time-out and line-settings records.
  scalewire::TScalePort ScalePort{};
  // Set by Stop, read by the run loop after each message pump, cleared by Start.
  std::uint8_t StopRequested = 0;

  void Button1Click(forms::TObject* Sender);  // Exit
  void Button2Click(forms::TObject* Sender);  // Start: runs the serving loop until Stop
  void Button3Click(forms::TObject* Sender);  // Stop
  void Button4Click(forms::TObject* Sender);  // Reset
  void Timer1Timer(forms::TObject* Sender);   // watchdog expired
  void FormShow(forms::TObject* Sender);
  void FormActivate(forms::TObject* Sender);

 private:
  void BuildControls();
  void BindEvents();
  void RunServingLoop(scalewire::TRequestBuffer& requestBuffer);
  void RestartWatchdog();
  void Signal(forms::TColor colour);
  void ShowIdleButtons();
  // The tooltip of a port list entry: its device and what stands against it.
  void ShowPortHint(int portIndex);
};

extern TForm3* Form3;
