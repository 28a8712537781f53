// What the job scheme watches in a job: the two stall checks, the encoder's last message, and, at the
// job's end, the output that the encoder was to write.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "JobText.h"
#include "Timer.h"

// The stall checks of a job: its frame rate must come within the frame-rate check's interval (ten
// seconds) of the send, and once it has, every line within the silence check's (thirty seconds) of
// the last one. The two timers are the work form's own.
class TJobWatch {
 public:
  TJobWatch() = default;
  TJobWatch(TTimer* FrameRateCheck, TTimer* SilenceCheck) : frameRate_(FrameRateCheck), silence_(SilenceCheck) {}

  // At every job start, before it lets messages through: both checks off, nothing heard or sent yet.
  void Start();
  // At the send: the frame-rate check, which is not restarted while it runs, and the job's output
  // file as it stands before the encoder can touch it. A relative Output lies in ShellFolder, where
  // the encoder starts.
  void Sent(const std::string& Output, const std::string& ShellFolder);
  // Both checks off: at every job end.
  void Stop();
  // After the parser has taken a line of the job: once the frame rate is known, silence counts anew.
  void Took(TParseState ParseState, JobLine::Kind Kind);
  // A message line of the job (IsMessageLine): the last one says why a job failed.
  void Heard(const std::string& Message) { lastMessage_ = Message; }
  const std::string& LastMessage() const { return lastMessage_; }
  // The OnTimer of either check, which goes off. True when the job has stalled; its owner then ends
  // the shell with the stalled encoder, and what the encoder had begun of its output goes.
  bool Stalled(TTimer* Check, TParseState ParseState);

  // The log line for output this job did not write (missing, empty, or as it was before the send),
  // or "" when it wrote it.
  std::string OutputProblem() const;
  // What a failed job had begun of its output: a file it made or wrote to, never one it did not touch.
  void RemoveBegunOutput() const;

 private:
  bool Touched(const WIN32_FILE_ATTRIBUTE_DATA& Now) const;

  TTimer* frameRate_ = nullptr;
  TTimer* silence_ = nullptr;
  std::string lastMessage_;
  bool sent_ = false;
  std::string output_;  // as the job names it
  std::string path_;    // as this program finds it
  bool existed_ = false;
  FILETIME written_{};  // its last write before the send
};
