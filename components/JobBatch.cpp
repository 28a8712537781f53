#include "JobBatch.h"

#include "Forms.h"
#include "Pelvardi_filelib.h"
#include "ShellLine.h"
#include "SysUtils.h"

DEFINE_CLASS(TJobBatch, TComponent, ({}))

void TJobBatch::Setup(TBatchSettings Settings, TBatchView View) {
  settings_ = std::move(Settings);
  view_ = View;
  Watch = TJobWatch(view_.FrameRateCheck, view_.SilenceCheck);
  FileIndex = 1;
  if (view_.BatchBar) view_.BatchBar->SetMax(JobCount());
  StartShell();
}

void TJobBatch::StartShell() {
  ShellRunner = Create<TDosCommand>(this);
  ShellRunner->SetCommandLine(settings_.Shell);
  ShellRunner->OnNewLine = TNewLineEvent::Bind<&TJobBatch::HandleOutputLine>(this);
  ShellRunner->OnChildEnd = TChildEndEvent::Bind<&TJobBatch::HandleChildEnd>(this);
  ShellDir = GetCurrentDir();
  ShellRunner->Execute();
}

void TJobBatch::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == ShellRunner) ShellRunner = nullptr;
}

void TJobBatch::StartNextFile() {
  // Before anything that lets messages through: an earlier job's stall check must not fall due here.
  Watch.Start();
  if (view_.BatchBar) view_.BatchBar->SetPosition(FileIndex);
  view_.FileBar->SetPosition(0);
  Application->ProcessMessages();
  if (closed_) return;
  State = JobState{};
  State.parseState = psDuration;
  encoderStatus_.reset();
  view_.Done->SetEnabled(false);
  const TJob job = Job();
  if (OnJobStart) OnJobStart(this);
  Log(">>" + job.Output);
  view_.Log->Repaint();
  const std::string encoder = settings_.ProgramPath + "zov.exe";
  const std::string line = EncoderCommandLine(encoder, job.Input, settings_.Width, settings_.Height, job.Output);
  for (const std::string& path : {encoder, job.Input, job.Output})
    if (std::string problem = ShellPathProblem(path); !problem.empty()) return JobFailed(problem);
  InputDir = GetFileDir(job.Input);
  PromptDir = settings_.ProgramDir;
  try {
    ChDir(settings_.ProgramDir);
  } catch (const Exception& e) {
    return JobFailed(FolderChangeMessage(settings_.ProgramDir, e.Message()));
  }
  Application->ProcessMessages();
  if (closed_) return;
  view_.Carrier->SetText(line);
  const std::string sent = ReadBackWindowText(view_.Carrier->Handle());
  if (sent.size() > kShellLineLimit) return JobFailed(LineTooLongMessage(sent.size()));
  if (!ShellRunner) StartShell();  // a stalled job's shell is gone with its encoder
  Watch.Sent(job.Output, ShellDir);
  sent_ = sent;
  ShellRunner->SendLine(sent, true);
}

void TJobBatch::HandleOutputLine(TObject* Sender, std::string NewLine, TOutputType) {
  try {
    if (Sender != ShellRunner) return;  // a shell ended meanwhile
    const std::initializer_list<std::string> prompts = {PromptDir, InputDir, ShellDir};
    JobLine meaning = ReadJobLine(State, NewLine, prompts);
    // The encoder's words come after the shell has read its line, the shell's own banner before. A
    // shell that does not echo the line shows the program's first line after its prompt.
    const std::string said = IsTypedLine(NewLine, prompts) ? TextAfter(">", NewLine, "LEFT") : NewLine;
    if (State.lineReached && said != sent_ && IsMessageLine(said, prompts)) Watch.Heard(said);
    switch (meaning.kind) {
      case JobLine::FrameRateKnown:
        view_.FileBar->SetMin(0);
        break;
      case JobLine::EndOfJob:
        return EndOfJob();
      case JobLine::Progress:
        if (view_.Status)
          Status(NewLine);
        else
          Log(NewLine);
        if (meaning.position) view_.FileBar->SetPosition(*meaning.position);
        break;
      case JobLine::Nothing:
        break;
    }
    Watch.Took(State.parseState, meaning.kind);
  } catch (...) {
    // A line that cannot be handled changes nothing more.
  }
}

// The shell runs nothing but the encoder, and an encoder's end comes before the prompt that follows it,
// though not always after all it printed: an end during a job is this job's encoder's.
void TJobBatch::HandleChildEnd(TObject* Sender, std::string Image, uint32_t ExitCode) {
  if (Sender == ShellRunner && State.parseState != psNoJob && UpperCase(ExtractFileName(Image)) == "ZOV.EXE")
    encoderStatus_ = ExitCode;
}

// The encoder has ended: the job is converted only when it reported its frame rate, ended with
// status 0 and wrote its output in this job.
void TJobBatch::EndOfJob() {
  Watch.Stop();
  std::string problem;
  if (State.parseState != psProgress)
    problem = EarlyEndMessage();
  else if (encoderStatus_ && *encoderStatus_ != 0)
    problem = ExitStatusMessage(*encoderStatus_);
  else
    problem = Watch.OutputProblem();
  if (!problem.empty()) return JobFailed(problem);
  ++converted_;
  view_.Done->SetEnabled(true);
  view_.FileBar->SetPosition(100);
  NextJob();
}

void TJobBatch::Stalled(TTimer* Check) {
  if (Watch.Stalled(Check, State.parseState, ShellRunner))
    JobFailed(Check == view_.FrameRateCheck ? FrameRateStallMessage() : SilenceStallMessage());
}

// Which check found the failure, "Error. Stopped", then the encoder's own last words; what the job
// had begun of its output goes, and the batch goes on.
void TJobBatch::JobFailed(const std::string& Reason) {
  Watch.Stop();
  Watch.RemoveBegunOutput();
  view_.FileBar->SetPosition(0);
  Log(Reason);
  Status("Error. Stopped");
  Log("Error. Stopped");
  if (!Watch.LastMessage().empty()) Log(EncoderSaidMessage(Watch.LastMessage()));
  view_.Done->SetEnabled(true);
  NextJob();
}

void TJobBatch::NextJob() {
  ++FileIndex;
  if (FileIndex <= JobCount())
    StartNextFile();
  else
    Finish();
}

void TJobBatch::Finish() {
  State.parseState = psNoJob;  // later prompts end nothing
  const std::string finished = FinishedMessage(converted_, JobCount());
  Log(finished);
  Status(finished);
  view_.Done->SetEnabled(true);
  if (view_.Done->CanFocus()) view_.Done->SetFocus();
}

void TJobBatch::Close() {
  closed_ = true;
  Watch.Close(State.parseState, ShellRunner);
}

void TJobBatch::Log(const std::string& Text) { view_.Log->Lines()->Add(Text); }

void TJobBatch::Status(const std::string& Text) {
  if (view_.Status) view_.Status->SetCaption(Text);
}
