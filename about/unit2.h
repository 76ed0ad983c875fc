// The About window: the program's name and version, its purpose, the maker and a picture.
// It keeps no data and is only ever shown modally from the main window.
#pragma once

#include "forms.h"

class TForm2 : public forms::TForm {
 public:
  explicit TForm2(forms::TApplication* owner);

  // The controls, in the order of the window design; the form owns them.
  forms::TLabel* Label1 = nullptr;  // company line
  forms::TPanel* Panel1 = nullptr;  // frame of the picture
  forms::TImage* Image1 = nullptr;  // the picture, inside Panel1
  forms::TLabel* Label2 = nullptr;
  forms::TLabel* Label6 = nullptr;
  forms::TLabel* Label3 = nullptr;  // product and version
  forms::TLabel* Label4 = nullptr;  // developer credit
  forms::TLabel* Label5 = nullptr;  // purpose
  forms::TButton* Button1 = nullptr;

  // "Закрыть": ends the modal showing.
  void Button1Click(forms::TObject* Sender);
};

extern TForm2* Form2;
