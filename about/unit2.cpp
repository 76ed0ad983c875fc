#include "unit2.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(forms::TApplication* owner) : forms::TForm(owner) {}

void TForm2::Button1Click(forms::TObject*) { Close(); }
