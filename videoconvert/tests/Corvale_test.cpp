// The video converter as a person uses it, under Wine: real windows, a real cmd.exe, the test encoder.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "ConvertChecks.h"
#include "FreshFolder.h"
#include "JobText.h"
#include "ModalTesting.h"
#include "ProcessTree.h"
#include "Screenshot.h"
#include "SkinnedChecks.h"
#include "ShellLine.h"
#include "SysUtils.h"
#include "TestLoop.h"
#include "Unit1.h"
#include "working.h"

namespace {

// A new folder of the test's own: an earlier run's leftovers must not pass for this run's work.
std::string TempFolder(const std::string& name) { return TestFolder("corvale_" + name); }

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

BOOL CALLBACK FindDialog(HWND Wnd, LPARAM Found) {
  char cls[16] = "";
  GetClassNameA(Wnd, cls, sizeof cls);
  if (std::string(cls) == "#32770" && IsWindowVisible(Wnd)) *reinterpret_cast<HWND*>(Found) = Wnd;
  return TRUE;
}


class CorvaleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!Form1) Application->CreateForm(Form1);
    Form1->Show();
  }
  void SetUp() override {
    SetEnvironmentVariableA("ZOV_PAUSE", "5");
    SetEnvironmentVariableA("ZOV_STEPS", "4");
    SetEnvironmentVariableA("ZOV_LOG", nullptr);
  }
  void TearDown() override {
    SetCurrentDirectoryA(ProgramPath.c_str());  // the open dialog may have made a test's folder current
  }
  // Presses Convert; returns the message box's text, or runs the job until Done is enabled. A question
  // whether to replace the output is answered with replaceAnswer, and the job runs after Yes. No shell
  // runs but the open work form's.
  // With promptFirst the start timer waits until the new shell's first prompt has reached the parser,
  // as on a machine where the shell answers within the timer's 30 ms.
  std::string Convert(const std::string& shot = "", bool promptFirst = false) {
    std::string message;
    finished = false;
    messageSkinned = false;
    DWORD start = GetTickCount();
    TStringList shellOutput;
    bool held = promptFirst;
    WatchWhileModal([&, start] {
      if (held) {
        if (shellOutput.Count() == 0 || shellOutput.Strings(shellOutput.Count() - 1).back() != '>') return false;
        held = false;
        doneAtPrompt = workForm->Button2->Enabled();
        workForm->Timer1->SetInterval(30);
      }
      if (!workForm) {
        message = TakeSkinnedMessage(messageSkinned, shot, 100, replaceAnswer == mrNone ? mrOk : replaceAnswer);
        return !message.empty() && replaceAnswer != mrYes;
      }
      if (workForm->Button2->Enabled()) {
        shellsOpen = LiveDescendants("cmd.exe").size();
        if (!shot.empty()) SaveScreenshot(workForm->Handle(), shot);
        workSkinned = IsSkinnedWindow(workForm->Handle()) && HasRoundedTop(workForm->Handle());
        workClient = ClientSizeOf(workForm->Handle());
        memo = workForm->Memo1->Lines()->Text();
        shellDir = workForm->Batch->ShellDir();
        bar = workForm->ProgressBar1->Position();
        finished = true;
        workForm->Button2->Click();
        return true;
      }
      if (GetTickCount() - start > 60000 && workForm) {
        workForm->Close();
        return true;
      }
      return false;
    });
    if (!promptFirst) {
      Form1->Button1Click(nullptr);
    } else {  // Convert's steps, with the start timer held
      workForm = Create<TworkForm>(Application);
      workForm->Batch->ShellRunner()->SetOutputLines(&shellOutput);  // the shell goes before the list, as the form closes
      workForm->Timer1->SetInterval(0);
      workForm->ShowModal();
      workForm->Release();
      workForm = nullptr;
    }
    EXPECT_LE(shellsOpen, 1u);
    EXPECT_TRUE(WaitUntil([] { return LiveDescendants("cmd.exe").empty(); }, 30000)) << "a shell outlives its form";
    return message;
  }
  TModalResult replaceAnswer = mrNone;  // no question expected
  size_t shellsOpen = 0;  // when Done was enabled
  bool finished = false;
  bool doneAtPrompt = false;
  bool messageSkinned = false, workSkinned = false;
  SIZE workClient{};
  std::string memo;
  std::string shellDir;  // the folder the shell started in
  int bar = 0;
};

TEST(PathTooLong, TakesPathsUpTo259Characters) {
  EXPECT_FALSE(PathTooLong("C:\\" + std::string(256, 'd')));
  EXPECT_TRUE(PathTooLong("C:\\" + std::string(257, 'd')));
  EXPECT_EQ(PathTooLongMessage("C:\\" + std::string(257, 'd')),
            "You should choose a shorter path: C:\\" + std::string(257, 'd') + " is 260 characters long; the system takes at most 259.");
}

TEST(ReplaceQuestion, NamesThreeFilesAtMostAndCountsTheRest) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"clip.3gp"}, "D:\\out already holds clip.3gp.\nReplace it?"},
      {{"1.3gp", "2.3gp"}, "D:\\out already holds 1.3gp and 2.3gp.\nReplace them?"},
      {{"1.3gp", "2.3gp", "3.3gp", "4.3gp", "5.3gp"},
       "D:\\out already holds 5 of the files to be written: 1.3gp, 2.3gp, 3.3gp and 2 more.\nReplace them?"},
  };
  for (const auto& [names, question] : cases) EXPECT_EQ(ReplaceQuestion("D:\\out", names), question);
}

TEST(ThreeGpExtension, AnyLetterCaseNoTrimming) {
  struct Case {
    const char* name;
    bool ok;
  };
  for (const Case& c : {Case{"clip.3GP", true}, Case{"clip.3gp", true}, Case{"C:\\out\\clip.3Gp", true},
                        Case{"clip.3gp ", false}, Case{"3gp", false}, Case{"", false}, Case{".3gp", true}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HasThreeGpExtension(c.name), c.ok);
  }
}

TEST_F(CorvaleTest, ConvertChecksItsInputInOrder) {
  Form1->Edit1->SetText("");
  Form1->Edit2->SetText("clip.mp4");
  EXPECT_EQ(Convert("corvale-message"), "You have to type the .3gp extension after the file name that you want to save after the "
                       "conversion. Such as abc.3gp");
  EXPECT_TRUE(messageSkinned);
  Form1->Edit2->SetText("clip.3gp");
  EXPECT_EQ(Convert(), "You should set the input file.");
  const std::string dir = TempFolder("checks");
  const std::string deep = dir + "\\" + std::string(kLongestPath - dir.size() - 4, 'd') + ".avi";
  Form1->Edit1->SetText(deep);
  EXPECT_EQ(Convert(), PathTooLongMessage(deep));
  Form1->Edit1->SetText(dir + "\\movie.avi");
  EXPECT_EQ(Convert(), InputFileMessage(dir + "\\movie.avi"));
  std::ofstream(dir + "\\movie.avi") << "avi";
  Form1->Edit2->SetText("missing\\clip.3gp");
  EXPECT_EQ(Convert(), OutputFolderMessage(dir + "\\missing\\"));
  Form1->Edit2->SetText("clip.3gp");
  const std::string saved = ProgramPath;
  ProgramPath = dir + "\\";
  EXPECT_EQ(Convert(), EncoderMessage(dir + "\\zov.exe"));
  ProgramPath = saved;
  Form1->SpinEdit3->SetText("0");
  EXPECT_EQ(Convert(), FrameSizeMessage());
  Form1->SpinEdit3->SetValue(128);
  Form1->SpinEdit4->SetText("0");
  EXPECT_EQ(Convert(), FrameSizeMessage());
  Form1->SpinEdit4->SetValue(128);
  EXPECT_EQ(workForm, nullptr);
  EXPECT_FALSE(finished);
}

// A picked name that the program's code page can only give as a look-alike (Osolo.avi beside it must
// not be taken for it), or one with a %NAME% the shell would replace, is refused.
TEST_F(CorvaleTest, APickedFileWhoseNameCannotReachTheShellIsRefused) {
  const std::string dir = TempFolder("lookalike");
  std::ofstream(dir + "\\Osolo.avi") << "avi";
  static std::wstring pick;
  const std::pair<std::wstring, std::string> rows[] = {{L"\\\u03a9solo.avi", FileNameMessage(dir + "\\?solo.avi")},
                                                       {L"\\%PATH%x.avi", FileNameMessage(dir + "\\%PATH%x.avi", true)}};
  for (const auto& [name, expected] : rows) {
    pick = AnsiToWide(dir) + name;
    CloseHandle(CreateFileW(pick.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    Form1->Edit1->SetText("as it was");
    std::string message;
    bool skinned = false, typed = false;
    WatchWhileModal([&] {
      HWND dialog = nullptr;
      EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
      if (dialog && !typed) {
        SetDlgItemTextW(dialog, 0x047c, pick.c_str());  // the file name box (cmb13)
        SetDlgItemTextW(dialog, 0x0480, pick.c_str());  // and the old-style field (edt1)
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        typed = true;
      }
      message = TakeSkinnedMessage(skinned, "");
      return !message.empty();
    });
    Form1->SpeedButton1Click(nullptr);
    EXPECT_TRUE(typed);
    EXPECT_TRUE(skinned);
    EXPECT_EQ(message, expected);
    EXPECT_EQ(Form1->Edit1->Text(), "as it was");
    DeleteFileW(pick.c_str());
  }
}

TEST_F(CorvaleTest, AConversionFillsTheMemoAndTheBar) {
  std::string dir = TempFolder("whole");
  std::string input = dir + "\\My%20Video%20Clip.avi";  // no %NAME% the shell knows
  std::ofstream(input) << "avi";
  std::string output = dir + "\\clip.3GP";
  Form1->Edit1->SetText(input);
  Form1->Edit2->SetText(output);
  SaveScreenshot(Form1->Handle(), "corvale-main");
  EXPECT_EQ(Convert("corvale-work"), "");
  ASSERT_TRUE(finished) << memo;
  EXPECT_TRUE(workSkinned);
  EXPECT_EQ(workClient.cx, 477);
  EXPECT_EQ(workClient.cy, 267);
  EXPECT_TRUE(IsSkinnedWindow(Form1->Handle()));
  EXPECT_TRUE(HasRoundedTop(Form1->Handle()));
  EXPECT_EQ(ClientSizeOf(Form1->Handle()).cx, 453);
  EXPECT_EQ(ClientSizeOf(Form1->Handle()).cy, 227);
  EXPECT_EQ(bar, 100);
  EXPECT_EQ(memo.rfind("Converting to 3gp video ..\r\n", 0), 0u) << memo;
  EXPECT_NE(memo.find("frame=  250 q="), std::string::npos) << memo;
  EXPECT_TRUE(Exists(output));
}

TEST_F(CorvaleTest, TheShellsFirstPromptBeforeTheJobEndsNothing) {
  std::string dir = TempFolder("prompt");
  std::string input = dir + "\\movie.avi";
  std::ofstream(input) << "avi";
  Form1->Edit1->SetText(input);
  Form1->Edit2->SetText(dir + "\\clip.3gp");
  Convert("", true);
  ASSERT_TRUE(finished) << memo;
  EXPECT_FALSE(doneAtPrompt);
  EXPECT_TRUE(Exists(dir + "\\clip.3gp")) << memo;
  EXPECT_EQ(bar, 100);
}

// A bare output name lies beside the input, also once the first job has made the program folder
// current; the prompt of the shell's folder, the picked one, ends the job. Names with accents reach
// the encoder as they stand.
TEST_F(CorvaleTest, ABlankInABareOutputNameIsQuotedAndThePickedFoldersPromptEndsTheJob) {
  std::string dir = TempFolder("picked videos");
  std::string input = dir + "\\caf\xe9.avi";
  const std::string output = "na\xefve \xfc.3gp";
  DeleteFileA((ProgramPath + output).c_str());  // what a failed run left
  std::ofstream(input) << "avi";
  std::string logFile = dir + "\\zov.log";
  SetEnvironmentVariableA("ZOV_LOG", logFile.c_str());
  // As the open dialog does when a file is picked there: its folder becomes current.
  std::string saved = GetCurrentDir();
  SetCurrentDirectoryA(dir.c_str());
  Form1->Edit1->SetText(input);
  Form1->Edit2->SetText(output);
  Convert();
  ASSERT_TRUE(finished) << memo;
  EXPECT_EQ(shellDir, dir);
  EXPECT_TRUE(Exists(dir + "\\" + output));
  EXPECT_EQ(bar, 100) << memo;
  replaceAnswer = mrYes;
  EXPECT_EQ(Convert(), ReplaceQuestion(dir, {output}));
  replaceAnswer = mrNone;
  SetCurrentDirectoryA(saved.c_str());
  ASSERT_TRUE(finished) << memo;
  EXPECT_NE(shellDir, dir);
  EXPECT_NE(memo.find(">>" + dir + "\\" + output + "\r\n"), std::string::npos) << memo;
  EXPECT_FALSE(Exists(ProgramPath + output));
  DeleteFileA((ProgramPath + output).c_str());
  std::ifstream in(logFile);
  std::string received((std::istreambuf_iterator<char>(in)), {});
  const std::string quoted = " \"" + dir + "\\" + output + "\"";
  EXPECT_NE(received.rfind(quoted), received.find(quoted)) << received;  // both jobs
  EXPECT_NE(received.find("-i \"" + input + "\""), std::string::npos) << received;
}

// A name the shell would not take as it stands is refused at Convert, before any question: letters the
// program's code page lacks (which reach it as "?"s), a %NAME% the shell would replace.
TEST_F(CorvaleTest, AnOutputNameTheShellWouldChangeIsRefusedBeforeTheQuestion) {
  std::string dir = TempFolder("wide");
  std::ofstream(dir + "\\movie.avi") << "avi";
  Form1->Edit1->SetText(dir + "\\movie.avi");
  SetWindowTextW(Form1->Edit2->Handle(), L"\u65e5\u672c.3gp");
  EXPECT_EQ(Convert(), FileNameMessage(dir + "\\??.3gp"));
  std::ofstream(dir + "\\%PATH%x.3gp") << "mine";
  Form1->Edit2->SetText("%PATH%x.3gp");
  EXPECT_EQ(Convert(), FileNameMessage(dir + "\\%PATH%x.3gp", true));
  EXPECT_FALSE(finished);
  std::ifstream in(dir + "\\%PATH%x.3gp");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mine");
}

// However the output names the input, Convert refuses it before any question, and the input stays.
TEST_F(CorvaleTest, AnOutputThatIsTheInputIsRefusedHoweverItIsWritten) {
  const std::string dir = TempFolder("own");
  const std::string input = dir + "\\phone.3gp";
  std::ofstream(input) << "source";
  DeleteFileA((dir + "\\link.3gp").c_str());
  ASSERT_TRUE(CreateHardLinkA((dir + "\\link.3gp").c_str(), input.c_str(), nullptr));
  char shortDir[MAX_PATH] = "";
  GetShortPathNameA(dir.c_str(), shortDir, MAX_PATH);
  ASSERT_NE(UpperCase(shortDir), UpperCase(dir));
  std::string slashed = input;
  for (char& ch : slashed) ch = ch == '\\' ? '/' : ch;
  Form1->Edit1->SetText(input);
  for (const std::string& output : {std::string("phone.3gp"), std::string("PHONE.3GP"), std::string(".\\phone.3gp"), slashed,
                                    std::string(shortDir) + "\\phone.3gp", dir + "\\link.3gp"}) {
    Form1->Edit2->SetText(output);
    EXPECT_EQ(Convert(), OwnInputMessage(Form1->OutputPath()));
    EXPECT_FALSE(finished);
  }
  std::ifstream in(input);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "source");
}

// A typed relative input lies in the folder current when the program started, on every Convert,
// though each job start makes the program folder current.
TEST_F(CorvaleTest, ARelativeInputNamesTheSameFileOnTheSecondConvert) {
  const std::string dir = TempFolder("relative"), savedDir = ProgramDir;
  ProgramDir = dir;  // where a job start goes
  const std::string name = "corvale_relative_" + std::to_string(GetCurrentProcessId()) + ".avi";
  std::ofstream(PathInFolder(name, StartDir)) << "avi";
  Form1->Edit1->SetText(name);
  Form1->Edit2->SetText(dir + "\\clip.3gp");
  EXPECT_EQ(Convert(), "");
  EXPECT_NE(memo.find(FinishedMessage(1, 1)), std::string::npos) << memo;
  replaceAnswer = mrYes;
  EXPECT_EQ(Convert(), ReplaceQuestion(dir, {"clip.3gp"}));
  replaceAnswer = mrNone;
  EXPECT_NE(memo.find(FinishedMessage(1, 1)), std::string::npos) << memo;
  ProgramDir = savedDir;
  DeleteFileA(PathInFolder(name, StartDir).c_str());
}

// The shell replaces its own names, in any letter case, though no environment holds them.
TEST(ShellPathProblem, RefusesEachOfTheShellsOwnNamesInAnyCase) {
  for (std::string name : {"CD", "DATE", "TIME", "RANDOM", "ERRORLEVEL", "CMDEXTVERSION", "CMDCMDLINE",
                           "HIGHESTNUMANODENUMBER"}) {
    for (const std::string& spelled : {name, LowerCase(name)}) {
      const std::string path = "C:\\out\\%" + spelled + "%.3gp";
      EXPECT_EQ(ShellPathProblem(path), ShellVariableMessage(path));
    }
  }
}

TEST_F(CorvaleTest, AnExistingOutputIsReplacedOnlyAfterYes) {
  std::string dir = TempFolder("replace");
  std::ofstream(dir + "\\movie.avi") << "avi";
  std::ofstream(dir + "\\clip.3gp") << "mine";
  Form1->Edit1->SetText(dir + "\\movie.avi");
  Form1->Edit2->SetText(dir + "\\clip.3gp");
  for (TModalResult answer : {mrNo, mrYes}) {
    replaceAnswer = answer;
    EXPECT_EQ(Convert(answer == mrNo ? "corvale-question" : ""), ReplaceQuestion(dir, {"clip.3gp"}));
    EXPECT_EQ(finished, answer == mrYes);
    std::ifstream in(dir + "\\clip.3gp");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}) == "mine", answer == mrNo);
  }
  replaceAnswer = mrNone;
}

}  // namespace
