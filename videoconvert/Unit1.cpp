#include "Unit1.h"

#include "ConvertChecks.h"
#include "Dialogs.h"
#include "JobText.h"
#include "Pelvardi_filelib.h"
#include "SysUtils.h"
#include "working.h"

TForm1* Form1 = nullptr;
bool IsNT = false;
std::string ProgramPath;
std::string ProgramDir;
std::string StartDir;

DEFINE_COMPONENT(TForm1, TForm, ({}),
                 ({Handler<&TForm1::FormCreate>("FormCreate"), Handler<&TForm1::SpeedButton1Click>("SpeedButton1Click"),
                   Handler<&TForm1::Button1Click>("Button1Click"), Handler<&TForm1::Label7Click>("Label7Click")}))

bool HasThreeGpExtension(const std::string& Name) {
  return Name.size() >= 4 && UpperCase(Name.substr(Name.size() - 4)) == ".3GP";
}

void TForm1::Loaded() {
  TForm::Loaded();
  zubSkinEngine1 = FindOwned<TzubSkinEngine>(this, "zubSkinEngine1");
  Edit1 = FindOwned<TEdit>(this, "Edit1");
  Edit2 = FindOwned<TEdit>(this, "Edit2");
  SpinEdit3 = FindOwned<TSpinEdit>(this, "SpinEdit3");
  SpinEdit4 = FindOwned<TSpinEdit>(this, "SpinEdit4");
  OpenDialog1 = FindOwned<TOpenDialog>(this, "OpenDialog1");
  HelpRouter1 = FindOwned<THelpRouter>(this, "HelpRouter1");
  GameInfo1 = FindOwned<TGameInfo>(this, "GameInfo1");
}

void TForm1::FormCreate(TObject*) {
  IsNT = UpperCase(GameInfo1->OSPlatform()).find("NT") != std::string::npos;
  ProgramPath = GetFilePath(Application->ExeName());
  ProgramDir = GetFileDir(Application->ExeName());
  StartDir = GetCurrentDir();
  Application->SetHelpFile(ProgramPath + "quorra.chm");
}

void TForm1::SpeedButton1Click(TObject*) {
  if (!OpenDialog1->Execute()) return;
  const std::string picked = OpenDialog1->FileName();
  if (std::string problem = PickedFileProblem(picked); !problem.empty()) return ShowMessage(problem);
  Edit1->SetText(picked);
}

std::string TForm1::InputPath() { return PathInFolder(Edit1->Text(), StartDir); }

std::string TForm1::OutputPath() { return PathInFolder(Edit2->Text(), ExtractFilePath(InputPath())); }

void TForm1::Button1Click(TObject*) {
  if (!HasThreeGpExtension(Edit2->Text()))
    return ShowMessage(
        "You have to type the .3gp extension after the file name that you want to save after the conversion. "
        "Such as abc.3gp");
  if (Trim(Edit1->Text()).empty()) return ShowMessage("You should set the input file.");
  const TConvertRequest request{.Jobs = {{InputPath(), OutputPath()}},
                                .Folders = {},
                                .Encoder = ProgramPath + "zov.exe",
                                .Width = SpinEdit3->Value(),
                                .Height = SpinEdit4->Value()};
  if (std::string problem = ConvertProblem(request); !problem.empty()) return ShowMessage(problem);
  const std::string question = ReplaceQuestionFor(request);
  if (!question.empty() && MessageDlg(question, {mbYes, mbNo}) != mrYes) return;
  // The work form reads the field: it names the file in full, whatever folder a job makes current.
  Edit1->SetText(request.Jobs[0].Input);
  workForm = Create<TworkForm>(Application);
  workForm->ShowModal();
  workForm->Release();
  workForm = nullptr;
}

void TForm1::Label7Click(TObject*) { HelpRouter1->ShowHelpContents(); }
