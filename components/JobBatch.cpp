#include "JobBatch.h"

#include <windows.h>

#include "Forms.h"
#include "Pelvardi_filelib.h"
#include "ShellLine.h"
#include "SysUtils.h"

DEFINE_CLASS(TJobBatch, TComponent, ({}))

void TJobBatch::Setup(TBatchSettings Settings, TBatchView View) {
  settings_ = std::move(Settings);
  view_ = View;
  watch_ = TJobWatch(view_.FrameRateCheck, view_.SilenceCheck);
  fileIndex_ = 1;
  marker_ = "JobStatus" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount()) + ":";
  if (view_.BatchBar) view_.BatchBar->SetMax(JobCount() * 100);  // a hundredth of a job a step
  StartShell();
}

void TJobBatch::StartShell() {
  shellRunner_ = Create<TDosCommand>(this);
  shellRunner_->SetCommandLine(settings_.Shell);
  shellRunner_->SetKeepLines(false);
  shellRunner_->SetShowFailures(false);  // the log tells a shell that cannot start, on the main thread
  shellRunner_->OnNewLine = TNewLineEvent::Bind<&TJobBatch::HandleOutputLine>(this);
  shellRunner_->OnTerminated = TTerminateEvent::Bind<&TJobBatch::ShellTerminated>(this);
  shellDir_ = GetCurrentDir();
  shellReady_ = false;
  shellRunner_->Execute();
  // The prompt and the status are the program's own, whatever the user's PROMPT, ERRORLEVEL or the
  // shell's command line set; the empty line keeps the marker off a prompt that the shell does not end.
  shellRunner_->SendLine("prompt $P$G&set ERRORLEVEL=&echo.&echo " + marker_ + "ready", true);
}

// Cleared first: its late output and its end are ignored. The file goes on the shell's worker, from a
// copy of the watch: the batch and its form may be gone by then.
void TJobBatch::EndShell(bool RemoveBegun) {
  TDosCommand* shell = shellRunner_;
  shellRunner_ = nullptr;
  if (!shell) {
    if (RemoveBegun) watch_.RemoveBegunOutput();
    return;
  }
  if (RemoveBegun) shell->Stop([watch = watch_] { watch.RemoveBegunOutput(); });
  shell->Free();
}

void TJobBatch::BeforeDestruction() {
  EndShell();
  TComponent::BeforeDestruction();
}

// On the shell's worker; the runner's destruction waits for it.
void TJobBatch::ShellTerminated(TObject* Sender, uint32_t ExitCode) {
  endedShell_ = Sender;
  endedCode_ = ExitCode;
  TThread::Synchronize(TThreadMethod::Bind<&TJobBatch::ShellEnded>(this));
}

// A shell that this batch did not end: the job in progress and the batch end with it. The runner
// stays with the batch: it cannot be freed from inside its own end.
void TJobBatch::ShellEnded() {
  try {
    EndWithShell();
  } catch (...) {
    Broken(CurrentErrorMessage());
  }
}

void TJobBatch::EndWithShell() {
  if (!shellRunner_ || endedShell_ != shellRunner_) return;
  const bool started = shellRunner_->RunState() >= TRunState::Running;
  const std::string failure = shellRunner_->FailureReason();
  shellRunner_ = nullptr;
  const std::string reason = !started          ? ShellStartMessage(settings_.Shell)
                             : failure.empty() ? ShellEndMessage(endedCode_)
                                               : "Error. " + failure;
  if (!begun_) {
    earlyEnd_ = reason;
    return;
  }
  if (state_.parseState != TParseState::NoJob) {
    watch_.Stop();
    watch_.RemoveBegunOutput();
    view_.FileBar->SetPosition(0);
    Log(reason);
    Log("Error. Stopped");
    if (!watch_.LastMessage().empty()) Log(EncoderSaidMessage(watch_.LastMessage()));
  } else {
    Log(reason);
  }
  Finish();
}

void TJobBatch::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == shellRunner_) shellRunner_ = nullptr;
}

void TJobBatch::StartNextFile() {
  try {
    StartJob();
  } catch (...) {
    Broken(CurrentErrorMessage());
  }
}

void TJobBatch::StartJob() {
  if (over_) return;  // a shell that could not start has ended the batch
  begun_ = true;
  if (!earlyEnd_.empty()) {  // told now: the form clears its log before the first job
    Log(earlyEnd_);
    return Finish();
  }
  // Before anything that lets messages through: an earlier job's stall check must not fall due here.
  watch_.Start();
  ShowBatchProgress(0);
  view_.FileBar->SetPosition(0);
  Application->ProcessMessages();
  if (closed_ || over_) return;  // closed, or the shell ended the batch meanwhile
  state_ = JobState{};
  state_.parseState = TParseState::Duration;
  askedStatus_ = false;
  sent_.clear();
  view_.Done->SetEnabled(false);
  const TJob job = Job();
  if (OnJobStart) OnJobStart(this);
  Log(">>" + job.Output);
  view_.Log->Repaint();
  const std::string encoder = settings_.ProgramPath + "zov.exe";
  const std::string line = EncoderCommandLine(encoder, job.Input, settings_.Width, settings_.Height, job.Output);
  for (const std::string& path : {encoder, job.Input, job.Output})
    if (std::string problem = ShellPathProblem(path); !problem.empty()) return JobFailed(problem);
  inputDir_ = GetFileDir(job.Input);
  promptDir_ = settings_.ProgramDir;
  try {
    ChDir(settings_.ProgramDir);
  } catch (const Exception& e) {
    return JobFailed(FolderChangeMessage(settings_.ProgramDir, e.Message()));
  }
  Application->ProcessMessages();
  if (closed_ || over_) return;  // closed, or the shell ended the batch meanwhile
  view_.Carrier->SetText(line);
  const std::string sent = ReadBackWindowText(view_.Carrier->Handle());
  if (sent.size() > kShellLineLimit) return JobFailed(LineTooLongMessage(sent.size()));
  if (!shellRunner_) StartShell();  // a stalled job's shell is gone with its encoder
  watch_.Sent(job.Output, shellDir_);
  sent_ = sent;
  if (shellReady_) shellRunner_->SendLine(sent_, true);
}

void TJobBatch::HandleOutputLine(TObject* Sender, std::string NewLine, TOutputType OutputType) {
  try {
    if (Sender != shellRunner_) return;  // a shell ended meanwhile
    const bool whole = OutputType == otEntireLine;
    if (!shellReady_) {  // the shell's banner and its setup; the shell loses a line typed before it reads
      shellReady_ = whole && NewLine == marker_ + "ready";
      if (shellReady_ && !sent_.empty() && state_.parseState != TParseState::NoJob) shellRunner_->SendLine(sent_, true);
      return;
    }
    if (state_.parseState == TParseState::NoJob) return;
    if (askedStatus_) {
      if (std::optional<int32_t> status = whole ? ParseStatusLine(NewLine, marker_) : std::nullopt)
        EndOfJob(*status);
      return;
    }
    // The folders as the shell prints them: through its code page and back.
    const std::string promptDir = ThroughShellCodePage(promptDir_), inputDir = ThroughShellCodePage(inputDir_),
                      shellDir = ThroughShellCodePage(shellDir_);
    const std::initializer_list<std::string> prompts = {promptDir, inputDir, shellDir};
    if (!whole) {
      if (state_.lineReached)
        for (const std::string& folder : prompts)
          if (IsPromptLine(NewLine, folder)) return AskStatus();
      return;
    }
    JobLine meaning = ReadJobLine(state_, NewLine, prompts);
    // The encoder's words come after the shell has read its line. A shell that does not echo the line
    // shows the program's first line after its prompt.
    const std::string said = IsTypedLine(NewLine, prompts) ? TextAfter(">", NewLine, "LEFT") : NewLine;
    if (state_.lineReached && said != sent_ && IsMessageLine(said, prompts)) watch_.Heard(said);
    switch (meaning.kind) {
      case JobLine::FrameRateKnown:
        view_.FileBar->SetMin(0);
        break;
      case JobLine::EndOfJob:
        return AskStatus();
      case JobLine::Progress:
        if (view_.Status)
          Status(NewLine);
        else
          Log(NewLine);
        if (meaning.position) {
          view_.FileBar->SetPosition(*meaning.position);
          ShowBatchProgress(*meaning.position);
        }
        break;
      case JobLine::Nothing:
        break;
    }
    watch_.Took(state_.parseState, meaning.kind);
  } catch (...) {
    Broken(CurrentErrorMessage());
  }
}

void TJobBatch::Broken(const std::string& Reason) {
  if (state_.parseState == TParseState::NoJob && !shellRunner_) return;  // over already
  try {
    watch_.Stop();
    EndShell(true);
    Log("Error. " + Reason);
    Log("Error. Stopped");
    Finish();
  } catch (...) {
    view_.Done->SetEnabled(true);  // what the user needs to leave the form
  }
}

// Typed only now that the encoder has ended: it reads the same input while it runs.
void TJobBatch::AskStatus() {
  askedStatus_ = true;
  shellRunner_->SendLine("echo.&echo " + marker_ + "%ERRORLEVEL%", true);
}

// The job is converted only when it reported its frame rate, its status was read and is 0, and it
// wrote its output in this job.
void TJobBatch::EndOfJob(int32_t Status) {
  watch_.Stop();
  askedStatus_ = false;
  std::string problem;
  if (state_.parseState != TParseState::Progress)
    problem = EarlyEndMessage();
  else if (Status != 0)
    problem = ExitStatusMessage(static_cast<uint32_t>(Status));
  else
    problem = watch_.OutputProblem();
  if (!problem.empty()) return JobFailed(problem);
  ++converted_;
  view_.Done->SetEnabled(true);
  view_.FileBar->SetPosition(100);
  ShowBatchProgress(100);
  NextJob();
}

void TJobBatch::Stalled(TTimer* Check) {
  if (!watch_.Stalled(Check, state_.parseState)) return;
  EndShell(true);  // with the stalled encoder; the next job starts a new one
  JobFailed(Check == view_.FrameRateCheck ? FrameRateStallMessage() : SilenceStallMessage());
}

// Which check found the failure, "Error. Stopped", then the encoder's own last words; what the job
// had begun of its output goes, and the batch goes on.
void TJobBatch::JobFailed(const std::string& Reason) {
  watch_.Stop();
  watch_.RemoveBegunOutput();
  view_.FileBar->SetPosition(0);
  ShowBatchProgress(100);  // over, if not converted
  Log(Reason);
  Status("Error. Stopped");
  Log("Error. Stopped");
  if (!watch_.LastMessage().empty()) Log(EncoderSaidMessage(watch_.LastMessage()));
  view_.Done->SetEnabled(true);
  NextJob();
}

// The finished jobs and the current job's share.
void TJobBatch::ShowBatchProgress(int FilePosition) {
  if (view_.BatchBar) view_.BatchBar->SetPosition((fileIndex_ - 1) * 100 + FilePosition);
}

void TJobBatch::NextJob() {
  ++fileIndex_;
  if (fileIndex_ <= JobCount())
    StartNextFile();
  else
    Finish();
}

void TJobBatch::Finish() {
  over_ = true;
  state_.parseState = TParseState::NoJob;  // later prompts end nothing
  EndShell();
  const std::string finished = FinishedMessage(converted_, JobCount());
  Log(finished);
  Status(finished);
  view_.Done->SetEnabled(true);
  if (view_.Done->CanFocus()) view_.Done->SetFocus();
}

void TJobBatch::Close() {
  closed_ = true;
  const bool running = state_.parseState != TParseState::NoJob;
  watch_.Stop();
  state_.parseState = TParseState::NoJob;
  EndShell(running);
}

void TJobBatch::Log(const std::string& Text) { view_.Log->Lines()->Add(Text); }

void TJobBatch::Status(const std::string& Text) {
  if (view_.Status) view_.Status->SetCaption(Text);
}
