/*
 * Builds the About window in code. The constructor sets up the form itself, then creates the
 * labels, the panel with the picture inside it, and the button, each with fixed pixel bounds and
 * its parent passed on creation. One label includes the platform name from the build note. The
 * button's handler closes the form.
 */
#include "unit2.h"

#include <string>

#include "build_note.h"

// The constructor does not set this pointer, so creating a TForm2 does not by itself change it.
TForm2* Form2 = nullptr;

namespace {

// The picture made at build time from the art/ generator.
constexpr std::string_view kPictureResource = ":/about/landscape.bmp";

constexpr int kClientWidth = 714;
constexpr int kClientHeight = 399;
constexpr int kWindowLeft = 230;
constexpr int kWindowTop = 153;
constexpr int kCompanyFontHeight = 20;

forms::TLabel* MakeLabel(forms::TWinControl* parent, int left, int top, int width, int height,
                         std::string_view caption) {
  auto* label = new forms::TLabel(parent);
  label->SetBounds(left, top, width, height);
  label->SetCaption(caption);
  return label;
}

}  // namespace

TForm2::TForm2(forms::TApplication* owner) : forms::TForm(owner) {
  SetCaption("Информация о программе");
  SetBorderIcons({forms::TBorderIcon::biSystemMenu});
  SetClientSize(kClientWidth, kClientHeight);
  SetPosition(kWindowLeft, kWindowTop);
  SetColor(forms::TColor::clBtnFace);
  SetFont(forms::TFont{});

  Label1 = MakeLabel(this, 217, 20, 256, 25, "ООО \"Melvik\"");
  Label1->SetFont(forms::TFont{.Height = kCompanyFontHeight,
                               .Color = forms::TColor::clBlue,
                               .Bold = true,
                               .Italic = true,
                               .Underline = true});

  Panel1 = new forms::TPanel(this);
  Panel1->SetBounds(325, 59, 306, 159);
  Panel1->SetBevelOuter(forms::TBevelCut::bvRaised);
  Panel1->SetCaption("");
  Panel1->SetTabOrder(1);
  Panel1->SetTabStop(false);

  Image1 = new forms::TImage(Panel1);
  Image1->SetBounds(10, 10, 287, 139);
  // The picture is 422 by 193 pixels, larger than this box, so it has to be scaled to show whole.
  Image1->SetStretch(true);
  Image1->LoadFromResource(kPictureResource);

  Label2 = MakeLabel(this, 20, 148, 124, 16, "Тест связи с ЭККА");
  // Label6 sits between Label2 and Label3 on screen; the numbers do not follow the rows.
  Label6 = MakeLabel(this, 20, 187, 251, 16, "Операционная система Windows95/98");
  // The string_view is copied into a string because + does not join it to a literal. The temporary
  // lives until the call returns.
  Label3 = MakeLabel(
      this, 20, 226, 340, 16,
      "Тест связи с ЭККА Melvik, версия 4.01 (сборка для " + std::string(kBuildPlatform) + ")");
  Label4 = MakeLabel(this, 20, 266, 600, 16,
                     "Разработчик: группа разработки сервисных программ, ООО \"Melvik\", "
                     "service@melvik.example");
  Label5 = MakeLabel(this, 20, 305, 667, 16,
                     "Назначение программы: Программа предназначена для тестирования  сетевого "
                     "адаптера ЭККА");

  Button1 = new forms::TButton(this);
  Button1->SetBounds(614, 354, 92, 31);
  Button1->SetCaption("Закрыть");
  Button1->SetTabOrder(0);
  // The handler keeps a bare this pointer, so it must not run after the form is gone.
  Button1->OnClick = [this](forms::TObject* sender) { Button1Click(sender); };
}

void TForm2::Button1Click(forms::TObject*) { Close(); }
