// The tests' way into a batch: a job's state set by hand, as a job that has got so far has it.
#pragma once

#include <string>
#include <utility>

#include "JobBatch.h"

struct TJobBatchSeam {
  static JobState& State(TJobBatch& Batch) { return Batch.state_; }
  static TJobWatch& Watch(TJobBatch& Batch) { return Batch.watch_; }
  static void SetFileIndex(TJobBatch& Batch, int32_t Index) { Batch.fileIndex_ = Index; }
  // The folders whose prompts end a job.
  static void SetPromptDirs(TJobBatch& Batch, std::string Program, std::string Input) {
    Batch.promptDir_ = std::move(Program);
    Batch.inputDir_ = std::move(Input);
  }
};
