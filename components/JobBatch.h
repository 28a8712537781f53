// The converters' job scheme: a hidden shell, one encoder command line typed into it per job, the
// shell's and the encoder's output read into progress, and each job's end told truly. The DVD
// converter runs a batch of many jobs, the video converter a batch of one; their work forms only
// show what the batch reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ComCtrls.h"
#include "DosCommand.h"
#include "JobText.h"
#include "JobWatch.h"
#include "StdCtrls.h"
#include "Timer.h"

// One job: the file to convert and the file the encoder is to write.
struct TJob {
  std::string Input;
  std::string Output;
};

// What a batch takes from its main form, once, at the start.
struct TBatchSettings {
  std::vector<TJob> Jobs;
  int Width = 0;
  int Height = 0;
  std::string ProgramPath;  // with a trailing backslash: the encoder lies there
  std::string ProgramDir;   // without it: made current at each job start, and a prompt that ends a job
  std::string Shell;        // the command shell's command line (CommandShell); the batch sets its prompt
};

// The work form's controls that show the batch. Without a status line (Status null) progress lines
// go to the log; without a batch bar nothing counts the jobs.
struct TBatchView {
  TMemo* Log = nullptr;
  TLabel* Status = nullptr;
  TProgressBar* FileBar = nullptr;
  TProgressBar* BatchBar = nullptr;
  TButton* Done = nullptr;
  TEdit* Carrier = nullptr;  // hidden: the command line passes through it
  TTimer* FrameRateCheck = nullptr;  // ten seconds: no frame rate after the send
  TTimer* SilenceCheck = nullptr;    // thirty seconds: no line once the frame rate is known
};

class TJobBatch : public TComponent {
  DECLARE_CLASS(TJobBatch, TComponent)
 public:
  using TComponent::TComponent;

  // Takes the settings and the view, and starts the shell, which ends with the batch's Finished line,
  // its Close or the batch itself.
  void Setup(TBatchSettings Settings, TBatchView View);
  // Starts job FileIndex(): its own texts through OnJobStart, then the line is typed into the shell. An
  // error on the way ends the job and the batch with its reason in the log.
  void StartNextFile();
  // The OnTimer of either stall check.
  void Stalled(TTimer* Check);
  // The work form's close: the shell ends with the job in progress, whose begun output goes.
  void Close();

  // Bound to the shell: every piece of its output; pieces serve only to see the prompt.
  void HandleOutputLine(TObject* Sender, std::string NewLine, TOutputType OutputType);
  // The line that ends the shell's setup, and the start of the line that tells a job's status.
  const std::string& StatusMarker() const { return marker_; }

  const TJob& Job() const { return settings_.Jobs[static_cast<size_t>(fileIndex_ - 1)]; }
  int32_t FileIndex() const { return fileIndex_; }
  int JobCount() const { return static_cast<int>(settings_.Jobs.size()); }
  int Converted() const { return converted_; }
  const JobState& State() const { return state_; }
  TParseState ParseState() const { return state_.parseState; }
  TDosCommand* ShellRunner() const { return shellRunner_; }
  const std::string& ShellDir() const { return shellDir_; }

  TNotifyEvent OnJobStart;  // the form's own texts for the job that starts

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void BeforeDestruction() override;

 private:
  // The job's prompt has come: the encoder has ended, and the shell is asked for its status.
  void AskStatus();
  void EndOfJob(int32_t Status);
  void StartJob();
  void JobFailed(const std::string& Reason);
  // The error boundary of the batch's handlers: the error ends the job in progress and the batch.
  void Broken(const std::string& Reason);
  void NextJob();
  void ShowBatchProgress(int FilePosition);
  void Finish();
  // A hidden shell behind a new runner that this batch owns, started in the current folder. It ends,
  // with all it started, when the runner goes.
  void StartShell();
  // Ends the shell without waiting for it; with RemoveBegun, what the job had begun of its output goes
  // once the shell and the encoder are gone.
  void EndShell(bool RemoveBegun = false);
  // The shell's end, on the worker and then on the main thread: a shell that died or never started.
  void ShellTerminated(TObject* Sender, uint32_t ExitCode);
  void ShellEnded();
  void EndWithShell();
  void Log(const std::string& Text);
  void Status(const std::string& Text);

  friend struct TJobBatchSeam;  // the tests set a job's state by hand

  TDosCommand* shellRunner_ = nullptr;  // the shell, which this batch owns; null once it has ended
  std::string shellDir_;                // the folder the shell was started in
  int32_t fileIndex_ = 1;               // the current job, counted from 1
  JobState state_;
  std::string promptDir_;  // the program folder, and the input's, whose prompts end a job
  std::string inputDir_;
  TJobWatch watch_;
  TBatchSettings settings_;
  TBatchView view_;
  std::string sent_;    // the job's line as typed into the shell
  std::string marker_;  // unique to the batch: what the shell's setup and status lines begin with
  bool shellReady_ = false;   // the shell has taken its setup: what it printed before is its banner
  bool askedStatus_ = false;  // the job's prompt has come; its status line ends the job
  TObject* endedShell_ = nullptr;  // handed from the shell's worker to the main thread
  uint32_t endedCode_ = 0;
  int converted_ = 0;
  bool closed_ = false;
  bool over_ = false;  // the Finished line is out
  bool begun_ = false;  // the first job has started
  std::string earlyEnd_;  // why the shell ended before the first job, told when it starts
};
