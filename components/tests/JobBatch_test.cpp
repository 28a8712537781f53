// The converters' job scheme under Wine, on a small work form of the test's own: a real cmd.exe and the
// test encoder, whose knobs choose how each job ends.
#include "JobBatch.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Boundary.h"
#include "Forms.h"
#include "FreshFolder.h"
#include "ImportPatch.h"
#include "ProcessTree.h"
#include "ShellLine.h"
#include "SysUtils.h"
#include "TestLoop.h"

namespace {

const DWORD kWait = 60000;  // generous: a loaded machine is slow, never wrong

std::string TestsFolder() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  return folder.substr(0, folder.find_last_of('\\'));
}

// The bin folder, where the test encoder and the test child lie.
std::string BinFolder() {
  char full[MAX_PATH];
  GetFullPathNameA((TestsFolder() + "\\..\\bin").c_str(), MAX_PATH, full, nullptr);
  return full;
}

// A new folder of the test's own: an earlier run's leftovers must not pass for this run's work.
std::string TempFolder(const std::string& name) { return TestFolder("jobbatch_" + name); }

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Sets an environment variable for a scope; "NAME=value", or nothing for "".
class Knob {
 public:
  explicit Knob(const std::string& setting) : name_(setting.substr(0, setting.find('='))) {
    if (!setting.empty()) SetEnvironmentVariableA(name_.c_str(), setting.substr(name_.size() + 1).c_str());
  }
  ~Knob() {
    if (!name_.empty()) SetEnvironmentVariableA(name_.c_str(), nullptr);
  }

 private:
  std::string name_;
};

// Errors that reached the program's handler, which would show a box.
std::atomic<int> reported{0};
void NoteReport(TObject*, std::exception_ptr) { ++reported; }

class JobBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reported = 0;
    SetExceptionHandler(&NoteReport);
    SetEnvironmentVariableA("ZOV_PAUSE", "5");
    SetEnvironmentVariableA("ZOV_STEPS", "4");
    form = Create<TForm>(nullptr, true);
    form->SetBounds(100, 100, 480, 300);
    log = Place(Create<TMemo>(form), 8, 8, 440, 100);
    status = Place(Create<TLabel>(form), 8, 116, 440, 16);
    fileBar = Place(Create<TProgressBar>(form), 8, 140, 440, 10);
    done = Place(Create<TButton>(form), 8, 160, 100, 30);
    carrier = Place(Create<TEdit>(form), 120, 160, 100, 21);
    carrier->SetVisible(false);
    for (TTimer** check : {&frameRateCheck, &silenceCheck}) {
      *check = Create<TTimer>(form);
      (*check)->SetEnabled(false);
      (*check)->SetOnTimer(TNotifyEvent::Bind<&JobBatchTest::CheckTimer>(this));
    }
    frameRateCheck->SetInterval(10000);
    silenceCheck->SetInterval(30000);
    batch = Create<TJobBatch>(form);
    settings.ProgramPath = BinFolder() + "\\";
    settings.ProgramDir = BinFolder();
    settings.Shell = CommandShell(true);
    settings.Width = 176;
    settings.Height = 144;
  }
  void TearDown() override {
    if (form) form->Free();
    SetExceptionHandler(nullptr);
    EXPECT_EQ(reported, 0) << "an error passed the batch's boundary";
    // A form freed without its close leaves no shell behind.
    EXPECT_TRUE(WaitUntil([] { return LiveDescendants("cmd.exe").empty(); }, kWait));
  }
  template <class C>
  C* Place(C* control, int left, int top, int width, int height) {
    control->SetParent(form);
    control->SetBounds(left, top, width, height);
    return control;
  }
  void CheckTimer(TObject* Sender) { batch->Stalled(static_cast<TTimer*>(Sender)); }

  // Jobs n = 1.. of the folder: input n.avi, output n.3gp.
  void AddJobs(const std::string& folder, int count) {
    for (int n = 1; n <= count; ++n) {
      const std::string input = folder + "\\" + std::to_string(n) + ".avi";
      WriteText(input, "avi");
      settings.Jobs.push_back({input, folder + "\\" + std::to_string(n) + ".3gp"});
    }
  }
  // Runs the batch until its last line; false when it does not end.
  bool Run(bool withStatus = true) {
    batch->Setup(settings, {log, withStatus ? status : nullptr, fileBar, nullptr, done, carrier, frameRateCheck,
                            silenceCheck});
    form->Show();
    batch->StartNextFile();
    return WaitUntil([&] { return LogText().find("Finished: ") != std::string::npos; }, kWait);
  }
  std::string LogText() { return log->Lines()->Text(); }

  TBatchSettings settings;
  TForm* form = nullptr;
  TMemo* log = nullptr;
  TLabel* status = nullptr;
  TProgressBar* fileBar = nullptr;
  TButton* done = nullptr;
  TEdit* carrier = nullptr;
  TTimer* frameRateCheck = nullptr;
  TTimer* silenceCheck = nullptr;
  TJobBatch* batch = nullptr;
};

// The user's decimal separator for a scope, under Wine too: the prefix's own user settings.
class UserDecimalSeparator {
 public:
  explicit UserDecimalSeparator(const char* separator) {
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_, sizeof saved_);
    SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator);
  }
  ~UserDecimalSeparator() { SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_); }

 private:
  char saved_[8] = {};
};

// The encoder's numbers take a point whatever the user's decimal separator.
TEST_F(JobBatchTest, ABatchThatConvertsSaysSoAndGivesDoneTheFocus) {
  UserDecimalSeparator separator(",");
  ASSERT_EQ(DecimalSeparator(), ',');
  const std::string dir = TempFolder("converted");
  AddJobs(dir, 2);
  ASSERT_TRUE(Run()) << LogText();
  EXPECT_EQ(batch->Converted(), 2);
  EXPECT_TRUE(Exists(dir + "\\1.3gp") && Exists(dir + "\\2.3gp")) << LogText();
  EXPECT_EQ(fileBar->Position(), 100);
  EXPECT_EQ(status->Caption(), "Finished: 2 of 2 converted.");
  EXPECT_EQ(LogText().substr(LogText().size() - 29), "Finished: 2 of 2 converted.\r\n");
  EXPECT_TRUE(done->Enabled());
  EXPECT_TRUE(done->Focused());
}

// Batches that a person's shell, folders, environment or encoder once broke: each ends with its
// Finished line last, the converted files there and no other.
struct BatchCase {
  const char* name;
  std::vector<std::string> knobs;  // NAME=value
  int jobs;
  int converted;
  std::string shell = "";       // the batch's Shell setting; "" the program's own
  bool oddFolder = false;       // the shell starts in a folder whose name the OEM code page lacks a letter of
  bool withStatus = true;
  int duration = -1;            // the duration the parser read, when checked
  std::string logHolds = "";
  int failAtJob2 = 0;           // the form's own texts for job 2 cannot be made: 1 an Exception, 2 another kind
};
class Batch : public JobBatchTest, public ::testing::WithParamInterface<BatchCase> {
 public:
  void FailAtJob2(TObject*) {
    if (batch->FileIndex() == 2 && GetParam().failAtJob2 == 2) throw 2;
    if (batch->FileIndex() == 2) throw Exception("no texts");
  }
};

const BatchCase kBatches[] = {
    {"PromptTheShellsCommandLineSets", {}, 2, 2, "cmd.exe /k prompt (base) $P$G"},
    {"ShellFolderTheOemCodePageLacks", {}, 1, 1, "", true},
    {"Status1In300Jobs", {"ZOV_EXIT=1", "ZOV_PAUSE=0", "ZOV_STEPS=1"}, 300, 0},
    {"ErrorlevelInTheEnvironment", {"ZOV_EXIT=1", "ERRORLEVEL=0"}, 1, 0},
    {"LineInTwoWrites", {"ZOV_SPLIT=300"}, 1, 1, "", false, true, 83},
    {"LengthUnknown", {"ZOV_DURATION=N/A", "ZOV_FRAMES=100"}, 1, 1, "", false, true, 0},
    {"LogPast30000Characters", {"ZOV_STEPS=600", "ZOV_PAUSE=0"}, 1, 1, "", false, false},
    {"ShellDiesMidBatch", {"ZOV_ENDSHELL=1"}, 2, 0, "", false, true, -1, ShellEndMessage(1) + "\r\nError. Stopped"},
    {"ShellThatCannotStart", {}, 1, 0, "no-such-shell.exe", false, true, -1, ShellStartMessage("no-such-shell.exe")},
    {"ErrorWhileTheNextJobStarts", {}, 2, 1, "", false, true, -1, "Error. no texts\r\nError. Stopped", 1},
    {"ErrorOfAnotherKindWhileTheNextJobStarts", {}, 2, 1, "", false, true, -1,
     "Error. An unexpected error.\r\nError. Stopped", 2},
};

TEST_P(Batch, EndsWithItsFinishedLine) {
  const BatchCase& c = GetParam();
  const std::string dir = TempFolder(c.name);
  std::vector<std::unique_ptr<Knob>> knobs;
  for (const std::string& knob : c.knobs) knobs.push_back(std::make_unique<Knob>(knob));
  AddJobs(dir, c.jobs);
  if (!c.shell.empty()) settings.Shell = c.shell;
  if (c.failAtJob2) batch->OnJobStart = TNotifyEvent::Bind<&Batch::FailAtJob2>(this);
  const std::string current = GetCurrentDir();
  const std::string odd = dir + "\\\xc3";
  CreateDirectoryA(odd.c_str(), nullptr);
  if (c.oddFolder) SetCurrentDirectoryA(odd.c_str());
  const bool ended = Run(c.withStatus);
  SetCurrentDirectoryA(current.c_str());
  ASSERT_TRUE(ended) << LogText().substr(LogText().size() - std::min<size_t>(LogText().size(), 2000));
  const std::string finished = FinishedMessage(c.converted, c.jobs) + "\r\n";
  EXPECT_EQ(LogText().substr(LogText().size() - finished.size()), finished);
  if (c.duration >= 0) {
    EXPECT_EQ(batch->State().durationSeconds, c.duration) << LogText();
  }
  EXPECT_NE(LogText().find(c.logHolds), std::string::npos) << LogText();
  int files = 0;
  for (const TJob& job : settings.Jobs) files += Exists(job.Output);
  EXPECT_EQ(files, c.converted);
}

INSTANTIATE_TEST_SUITE_P(JobBatch, Batch, ::testing::ValuesIn(kBatches),
                         [](const ::testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

// Without a status line, progress lines go to the log.
TEST_F(JobBatchTest, AViewWithoutAStatusLineLogsTheProgress) {
  const std::string dir = TempFolder("nostatus");
  AddJobs(dir, 1);
  ASSERT_TRUE(Run(false)) << LogText();
  EXPECT_NE(LogText().find(">>" + dir + "\\1.3gp\r\nframe="), std::string::npos) << LogText();
  EXPECT_NE(LogText().find("frame= 1001 q="), std::string::npos) << LogText();
  EXPECT_EQ(status->Caption(), "");
}

// A shell that shows its first prompt only after job 1's line has waited in its input: that prompt
// ends nothing, and each job runs its encoder once.
TEST_F(JobBatchTest, TheShellsFirstPromptEndsNoJobHoweverLateItComes) {
  const std::string dir = TempFolder("slowshell");
  const std::string logFile = dir + "\\zov.log";
  Knob logKnob("ZOV_LOG=" + logFile);
  AddJobs(dir, 2);
  settings.Shell = "cmd.exe /k \"" + BinFolder() + "\\testchild.exe\" pause:1500";
  ASSERT_TRUE(Run()) << LogText();
  EXPECT_EQ(batch->Converted(), 2) << LogText();
  const std::string received = ReadText(logFile);
  for (const char* input : {"1.avi", "2.avi"}) {
    const size_t at = received.find(input);
    EXPECT_TRUE(at != std::string::npos && received.find(input, at + 1) == std::string::npos) << received;
  }
}

// Every way a job fails: the check that found it, "Error. Stopped", the encoder's own words; the file
// the job had begun goes, one it never touched stays; the batch goes on, and ends saying so.
enum Fault { kEncoderKnob, kStaleOutput, kPersonsFile, kNoEncoder, kShellVariable, kCodePage, kLineTooLong, kNoFolder };
struct FailureCase {
  const char* name;
  Fault fault;
  const char* knob;  // the encoder's, as NAME=value
  std::string report;  // in the log, for each of the two jobs
};
class FailedJob : public JobBatchTest, public ::testing::WithParamInterface<FailureCase> {};

const FailureCase kFailures[] = {
    {"RefusedLine", kEncoderKnob, "ZOV_REFUSE=Unknown encoder 'xvid'",
     EarlyEndMessage() + "\r\nError. Stopped\r\n" + EncoderSaidMessage("Unknown encoder 'xvid'") + "\r\n"},
    {"UnreadableInput", kEncoderKnob, "ZOV_INPUT=unreadable", EarlyEndMessage() + "\r\nError. Stopped\r\nThe encoder said: \""},
    {"Status1AfterAWholeFile", kEncoderKnob, "ZOV_EXIT=1", ExitStatusMessage(1) + "\r\nError. Stopped\r\n"},
    {"CrashAfterTheFirstFrames", kEncoderKnob, "ZOV_CRASH=progress", ExitStatusMessage(0xC0000005u) + "\r\nError. Stopped\r\n"},
    {"EmptyOutput", kEncoderKnob, "ZOV_OUTPUT=empty", "Error. The encoder wrote nothing to "},
    {"StaleOutput", kStaleOutput, "ZOV_OUTPUT=0", "Error. The encoder wrote nothing to "},
    {"HangBeforeTheFrameRate", kPersonsFile, "ZOV_HANG=duration", FrameRateStallMessage() + "\r\nError. Stopped\r\n"},
    {"HangAfterItsFileBegan", kEncoderKnob, "ZOV_HANG=progress", SilenceStallMessage() + "\r\nError. Stopped\r\n"},
    {"NoEncoder", kNoEncoder, "", EarlyEndMessage() + "\r\nError. Stopped\r\nThe encoder said: \""},
    {"ShellVariableInAPath", kShellVariable, "", "holds a %NAME% that the command shell would replace"},
    {"CharacterTheShellLacks", kCodePage, "", "holds a character that cannot reach the command shell unchanged"},
    {"LineTooLong", kLineTooLong, "", "the command shell takes at most 8191"},
    {"ProgramFolderMissing", kNoFolder, "", "cannot be made current"},
};

TEST_P(FailedJob, IsReportedWithItsReasonAndTheBatchGoesOn) {
  const FailureCase& c = GetParam();
  const std::string dir = TempFolder(c.name);
  Knob knob(c.knob);
  AddJobs(dir, 2);
  const bool untouched = c.fault == kStaleOutput || c.fault == kPersonsFile;
  if (untouched)
    for (const TJob& job : settings.Jobs) WriteText(job.Output, "earlier");
  frameRateCheck->SetInterval(c.fault == kPersonsFile ? 1000 : 10000);
  silenceCheck->SetInterval(1000);
  switch (c.fault) {
    case kNoEncoder: settings.ProgramPath = dir + "\\"; break;
    case kShellVariable: settings.Jobs[0].Output = settings.Jobs[1].Output = dir + "\\%OS%.3gp"; break;
    case kCodePage: settings.Jobs[0].Output = settings.Jobs[1].Output = dir + "\\\x80.3gp"; break;
    case kLineTooLong: settings.Jobs[0].Output = settings.Jobs[1].Output = "C:\\" + std::string(9000, 'x'); break;
    case kNoFolder: settings.ProgramDir = dir + "\\missing"; break;
    default: break;
  }
  const std::string current = GetCurrentDir();
  const bool ended = Run();
  SetCurrentDirectoryA(current.c_str());
  ASSERT_TRUE(ended) << LogText();
  const std::string text = LogText();
  const size_t first = text.find(c.report);
  EXPECT_TRUE(first != std::string::npos && text.find(c.report, first + 1) != std::string::npos) << text;
  EXPECT_EQ(status->Caption(), "Finished: 0 of 2 converted.");
  EXPECT_EQ(fileBar->Position(), 0);
  // An encoder that ends is reported at once, not by a stall check.
  if (c.fault == kEncoderKnob && std::string(c.knob).find("HANG") == std::string::npos) {
    EXPECT_EQ(text.find("Error. The encoder reported no frame rate"), std::string::npos) << text;
  }
  for (int n = 1; n <= 2; ++n) {
    const std::string output = dir + "\\" + std::to_string(n) + ".3gp";
    if (untouched) {
      EXPECT_EQ(ReadText(output), "earlier") << output;
    } else {
      EXPECT_FALSE(Exists(output)) << output << "\n" << text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(JobBatch, FailedJob, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

BOOL WINAPI RefuseJob(HANDLE, HANDLE) {
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

// Closing mid-job ends the shell and the encoder without waiting for them; what the job had begun goes
// once they are gone (without a job object the encoder outlives the shell a while), a person's file
// that it had not touched stays.
TEST_F(JobBatchTest, CloseEndsTheJobAndRemovesOnlyWhatItBegan) {
  for (auto [stage, noJob] : {std::pair{"duration", false}, {"progress", false}, {"progress", true}}) {
    SCOPED_TRACE(std::string(stage) + (noJob ? ", no job object" : ""));
    const std::string dir = TempFolder(std::string("close") + stage + (noJob ? "nojob" : ""));
    Knob hang(std::string("ZOV_HANG=") + stage);
    std::optional<ImportPatch> refused;
    if (noJob) {
      ASSERT_TRUE(refused.emplace("kernel32.dll", "AssignProcessToJobObject", reinterpret_cast<void*>(&RefuseJob)).Patched());
    }
    settings.Jobs.clear();
    AddJobs(dir, 1);
    const bool began = std::string(stage) == "progress";
    if (!began) WriteText(dir + "\\1.3gp", "mine");
    batch = Create<TJobBatch>(form);
    batch->Setup(settings, {log, status, fileBar, nullptr, done, carrier, frameRateCheck, silenceCheck});
    batch->StartNextFile();
    ASSERT_TRUE(WaitUntil([&] { return batch->ParseState() == (began ? TParseState::Progress : TParseState::FrameRate); }, kWait));
    if (began) {
      ASSERT_TRUE(WaitUntil([&] { return Exists(dir + "\\1.3gp"); }, kWait));
    }
    WatchedProcesses encoder(LiveDescendants("zov.exe"));
    batch->Close();
    EXPECT_EQ(batch->ShellRunner(), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return encoder.AllEnded(); }, kWait));
    if (began) {
      EXPECT_TRUE(WaitUntil([&] { return !Exists(dir + "\\1.3gp"); }, kWait));
    } else {
      EXPECT_EQ(ReadText(dir + "\\1.3gp"), "mine");
    }
  }
}

}  // namespace
