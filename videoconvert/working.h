// The video converter's work form: shows its one job, which the job scheme runs as a batch of one.
#pragma once

#include "ComCtrls.h"
#include "Forms.h"
#include "JobBatch.h"
#include "StdCtrls.h"
#include "Timer.h"

class TworkForm : public TForm {
  DECLARE_CLASS(TworkForm, TForm)
 public:
  using TForm::TForm;
  void Loaded() override;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void Timer1Timer(TObject* Sender);
  void Timer2Timer(TObject* Sender);
  void Timer3Timer(TObject* Sender);
  void Button2Click(TObject* Sender);
  void BatchJobStart(TObject* Sender);

  TMemo* Memo1 = nullptr;
  TProgressBar* ProgressBar1 = nullptr;
  TButton* Button2 = nullptr;
  TEdit* Edit1 = nullptr;
  TTimer* Timer1 = nullptr;
  TTimer* Timer2 = nullptr;  // stall check: no frame rate ten seconds after the send
  TTimer* Timer3 = nullptr;  // stall check: thirty seconds without a line once the frame rate is known
  TJobBatch* Batch = nullptr;
};

// The open work form, if any.
extern TworkForm* workForm;
