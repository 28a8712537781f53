#include "working.h"

#include "ShellLine.h"
#include "Unit1.h"

TworkForm* workForm = nullptr;

DEFINE_COMPONENT(TworkForm, TForm, ({}),
                 ({Handler<&TworkForm::FormCreate>("FormCreate"), Handler<&TworkForm::FormShow>("FormShow"),
                   Handler<&TworkForm::Timer1Timer>("Timer1Timer"), Handler<&TworkForm::Timer2Timer>("Timer2Timer"),
                   Handler<&TworkForm::Timer3Timer>("Timer3Timer"), Handler<&TworkForm::Button2Click>("Button2Click"),
                   Handler<&TworkForm::FormClose>("FormClose")}))

void TworkForm::Loaded() {
  TForm::Loaded();
  Memo1 = FindOwned<TMemo>(this, "Memo1");
  ProgressBar1 = FindOwned<TProgressBar>(this, "ProgressBar1");
  Button2 = FindOwned<TButton>(this, "Button2");
  Edit1 = FindOwned<TEdit>(this, "Edit1");
  Timer1 = FindOwned<TTimer>(this, "Timer1");
  Timer2 = FindOwned<TTimer>(this, "Timer2");
  Timer3 = FindOwned<TTimer>(this, "Timer3");
}

// The main form's fields, read once: the input, the output and the frame size.
void TworkForm::FormCreate(TObject*) {
  Form1->zubSkinEngine1->SkinAllScreenForms();
  Batch = Create<TJobBatch>(this);
  Batch->OnJobStart = TNotifyEvent::Bind<&TworkForm::BatchJobStart>(this);
  Batch->Setup({.Jobs = {{.Input = Form1->Edit1->Text(), .Output = Form1->OutputPath()}},
                .Width = Form1->SpinEdit3->Value(),
                .Height = Form1->SpinEdit4->Value(),
                .ProgramPath = ProgramPath,
                .ProgramDir = ProgramDir,
                .Shell = CommandShell(IsNT)},
               {.Log = Memo1,
                .FileBar = ProgressBar1,
                .Done = Button2,
                .Carrier = Edit1,
                .FrameRateCheck = Timer2,
                .SilenceCheck = Timer3});
}

void TworkForm::FormClose(TObject*, TCloseAction&) { Batch->Close(); }

void TworkForm::FormShow(TObject*) {
  Timer1->SetEnabled(true);
  Button2->SetEnabled(false);
}

void TworkForm::Timer1Timer(TObject*) {
  Timer1->SetEnabled(false);
  Memo1->Lines()->Clear();
  Batch->StartNextFile();
}

void TworkForm::Timer2Timer(TObject*) { Batch->Stalled(Timer2); }
void TworkForm::Timer3Timer(TObject*) { Batch->Stalled(Timer3); }

void TworkForm::Button2Click(TObject*) {}

void TworkForm::BatchJobStart(TObject*) { Memo1->Lines()->Add("Converting to 3gp video .."); }
