// The DVD converter as a person uses it, under Wine: real windows, a real cmd.exe, the test encoder.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "ConvertChecks.h"
#include "JobBatchSeam.h"
#include "JobText.h"
#include "ModalTesting.h"
#include "ProcessTree.h"
#include "Screenshot.h"
#include "SkinnedChecks.h"
#include "SysUtils.h"
#include "FreshFolder.h"
#include "TestLoop.h"
#include "Unit1.h"
#include "working.h"

namespace {

// A new folder of the test's own: an earlier run's leftovers must not pass for this run's work.
std::string TempFolder(const std::string& name) { return TestFolder("dunmarrow_" + name); }

void WriteFile(const std::string& path, const std::string& text, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
  std::ofstream(path, std::ios::binary) << text;
  SetFileAttributesA(path.c_str(), attributes);
}

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Presses a button of the main form and answers the message box it shows, once skinned; returns
// the message.
std::string MessageOf(void (TForm1::*click)(TObject*), const std::string& shot = "") {
  std::string message;
  bool skinned = false;
  WatchWhileModal([&] {
    if (workForm) {  // no message: a batch began
      workForm->Close();
      return true;
    }
    message = TakeSkinnedMessage(skinned, shot);
    return !message.empty();
  });
  (Form1->*click)(nullptr);
  EXPECT_TRUE(skinned) << message;
  return message;
}
std::string ConvertExpectingMessage(const std::string& shot = "") { return MessageOf(&TForm1::Button1Click, shot); }

BOOL CALLBACK FindDialog(HWND Wnd, LPARAM Found) {
  char cls[16] = "";
  GetClassNameA(Wnd, cls, sizeof cls);
  if (std::string(cls) == "#32770" && IsWindowVisible(Wnd)) *reinterpret_cast<HWND*>(Found) = Wnd;
  return TRUE;
}

class DunmarrowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!Form1) Application->CreateForm(Form1);
    Form1->Show();
  }
  void SetUp() override {
    Form1->Edit1->SetText("");
    Form1->Edit2->SetText("");
    Form1->ListView1->Items()->Clear();
    VobFolder.clear();
    SetEnvironmentVariableA("ZOV_PAUSE", "5");
    SetEnvironmentVariableA("ZOV_STEPS", "3");
    SetEnvironmentVariableA("ZOV_LOG", nullptr);
  }
  // A DVD folder with VIDEO_TS holding the given .vob files (and a folder named like one).
  std::string MakeDvd(const std::string& name, const std::vector<std::string>& vobs) {
    std::string root = TempFolder(name);
    std::string ts = root + "\\VIDEO_TS";
    CreateDirectoryA(ts.c_str(), nullptr);
    for (const std::string& v : vobs) WriteFile(ts + "\\" + v, "vob data of " + v);
    CreateDirectoryA((ts + "\\MENU.VOB").c_str(), nullptr);
    return root;
  }
  // Runs the batch in the modal work form until Done is enabled after the last job, then presses Done.
  // With promptFirst the start timer waits until the new shell's first prompt has reached the parser,
  // as on a machine where the shell answers within the timer's 30 ms.
  void RunBatch(DWORD timeoutMs = 60000, bool promptFirst = false) {
    DWORD start = GetTickCount();
    finished = false;
    question.clear();
    TStringList shellOutput;
    bool held = promptFirst;
    WatchWhileModal([&, start, timeoutMs] {
      if (!workForm) {  // Convert may ask first whether to replace output files
        bool skinned = false;
        question = TakeSkinnedMessage(skinned, "dunmarrow-question", 100, replaceAnswer);
        return !question.empty() && replaceAnswer != mrYes;  // No: nothing starts
      }
      if (held) {
        if (shellOutput.Count() == 0 || shellOutput.Strings(shellOutput.Count() - 1).back() != '>') return false;
        held = false;
        doneAtPrompt = workForm->Button2->Enabled();
        workForm->Timer1->SetInterval(30);
      }
      bool last = workForm->Batch->FileIndex() > Form1->ListBox1->Items()->Count();
      if (workForm && last && workForm->Button2->Enabled()) {
        if (!shot.empty()) SaveScreenshot(workForm->Handle(), shot);
        workSkinned = IsSkinnedWindow(workForm->Handle()) && HasRoundedTop(workForm->Handle());
        workClient = ClientSizeOf(workForm->Handle());
        fileBar = workForm->ProgressBar1->Position();
        batchBar = workForm->ProgressBar2->Position();
        status = workForm->Label3->Caption();
        log = workForm->Memo1->Lines()->Text();
        finished = true;
        workForm->Button2->Click();
        return true;
      }
      if (GetTickCount() - start > timeoutMs && workForm) {
        workForm->Close();
        return true;
      }
      return false;
    });
    if (!promptFirst) return Form1->Button1Click(nullptr);
    // Convert's steps, with the start timer held.
    Form1->ListBox1->Items()->Clear();
    for (int i = 0; i < Form1->ListView1->Items()->Count(); ++i)
      if (Form1->ListView1->Items()->Item(i)->Checked())
        Form1->ListBox1->Items()->Add(VobFolder + Form1->ListView1->Items()->Item(i)->Caption());
    workForm = Create<TworkForm>(Application);
    workForm->Batch->ShellRunner()->SetOutputLines(&shellOutput);  // the shell goes before the list, as the form closes
    workForm->Timer1->SetInterval(0);
    workForm->ShowModal();
    workForm->Release();
    workForm = nullptr;
  }
  std::string shot;  // the name of a screenshot of the work form at the end of the batch
  TModalResult replaceAnswer = mrYes;
  std::string question;  // whether to replace output files, when Convert asked
  bool finished = false;
  bool doneAtPrompt = false;
  bool workSkinned = false;
  SIZE workClient{};
  int fileBar = 0, batchBar = 0;
  std::string status, log;
};

TEST_F(DunmarrowTest, ListsTheVobFilesOfVideoTsHiddenAndSystemOnesTooButNoFolders) {
  std::string dvd = MakeDvd("list", {"VTS_01_1.VOB", "VTS_01_2.VOB"});
  WriteFile(dvd + "\\VIDEO_TS\\HIDDEN.VOB", "hh", FILE_ATTRIBUTE_HIDDEN);
  WriteFile(dvd + "\\VIDEO_TS\\SYSTEM.VOB", "sss", FILE_ATTRIBUTE_SYSTEM);
  WriteFile(dvd + "\\VIDEO_TS\\NOTES.TXT", "x");
  Form1->ChooseInputFolder(dvd);
  EXPECT_EQ(Form1->Edit1->Text(), dvd);
  EXPECT_EQ(VobFolder, dvd + "\\VIDEO_TS\\");
  std::vector<std::string> names;
  for (int i = 0; i < Form1->ListView1->Items()->Count(); ++i) {
    TListItem* item = Form1->ListView1->Items()->Item(i);
    names.push_back(item->Caption() + "=" + item->SubItems()->Strings(0));
    EXPECT_FALSE(item->Checked());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"HIDDEN.VOB=2", "SYSTEM.VOB=3", "VTS_01_1.VOB=24", "VTS_01_2.VOB=24"}));
}

TEST_F(DunmarrowTest, AFolderWithoutVideoTsIsListedItself) {
  std::string dir = TempFolder("plain");
  WriteFile(dir + "\\A.VOB", "a");
  Form1->ChooseInputFolder(dir);
  ASSERT_EQ(Form1->ListView1->Items()->Count(), 1);
  EXPECT_EQ(VobFolder, dir + "\\");
  // A cancel lists the typed folder again.
  Form1->ChooseInputFolder("");
  EXPECT_EQ(Form1->ListView1->Items()->Count(), 1);
}

// A cancelled browse lists the folder Edit1 names, or its VIDEO_TS; the folder listed already
// keeps its rows and ticks.
TEST_F(DunmarrowTest, ACancelledBrowseListsTheFieldsFolderUnlessItIsListedAlready) {
  const std::string dvd = MakeDvd("picked", {"A.VOB", "B.VOB"}), typed = MakeDvd("typed", {"C.VOB"});
  const std::string plain = TempFolder("typedplain");
  WriteFile(plain + "\\D.VOB", "d");
  Form1->ChooseInputFolder(dvd);
  Form1->ListView1->Items()->Item(1)->SetChecked(true);
  SetFolderBrowser([](const std::string&) { return std::string(); });
  const struct {
    std::string field, listed;
    int rows;
    bool ticked;
  } cases[] = {{dvd, dvd + "\\VIDEO_TS\\", 2, true}, {typed, typed + "\\VIDEO_TS\\", 1, false}, {plain, plain + "\\", 1, false}};
  for (const auto& c : cases) {
    Form1->Edit1->SetText(c.field);
    Form1->Button6Click(nullptr);
    EXPECT_EQ(VobFolder, c.listed) << c.field;
    EXPECT_EQ(Form1->ListView1->Items()->Count(), c.rows) << c.field;
    EXPECT_EQ(Form1->AnyVobChecked(), c.ticked) << c.field;
  }
  SetFolderBrowser(nullptr);
}

// The folder browser, owned by the hidden application window, leaves the activation with the form
// it was opened from.
TEST_F(DunmarrowTest, TheCancelledBrowserGivesTheActivationBack) {
  SetActiveWindow(Form1->Handle());
  WatchWhileModal([] {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&box));
    if (box) PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    return box != nullptr;
  });
  EXPECT_EQ(BrowseForFolder("Select Directory"), "");
  EXPECT_EQ(GetActiveWindow(), Form1->Handle());
}

TEST_F(DunmarrowTest, TheMainFormIsSkinnedAtItsDesignedSize) {
  EXPECT_TRUE(IsSkinnedWindow(Form1->Handle()));
  EXPECT_TRUE(HasRoundedTop(Form1->Handle()));
  EXPECT_EQ(ClientSizeOf(Form1->Handle()).cx, 487);
  EXPECT_EQ(ClientSizeOf(Form1->Handle()).cy, 386);
}

TEST_F(DunmarrowTest, ConvertChecksItsInputInOrder) {
  Form1->Edit1->SetText("   ");
  EXPECT_EQ(ConvertExpectingMessage("dunmarrow-message"), "You should set the input path.");
  std::string empty = TempFolder("empty");
  Form1->ChooseInputFolder(empty);
  EXPECT_EQ(ConvertExpectingMessage(), "no vob file for conversion");
  std::string dvd = MakeDvd("checks", {"A.VOB", "B.VOB"});
  Form1->ChooseInputFolder(dvd);
  // Rows but none ticked: this message comes first even though the output folder is empty too.
  EXPECT_EQ(ConvertExpectingMessage(), "You should select at least 1 .vob file");
  Form1->ListView1->Items()->Item(1)->SetSelected(true);
  Form1->ToolButton1Click(nullptr);
  EXPECT_TRUE(Form1->ListView1->Items()->Item(1)->Checked());
  Form1->Edit2->SetText(" ");
  EXPECT_EQ(ConvertExpectingMessage(), "You should set the output path.");
  const std::string missing = TempFolder("checksout") + "\\missing";
  Form1->Edit2->SetText(missing);
  EXPECT_EQ(ConvertExpectingMessage(), OutputFolderMessage(missing));
  Form1->Edit2->SetText(TempFolder("checksout"));
  Form1->SpinEdit3->SetValue(0);
  EXPECT_EQ(ConvertExpectingMessage(), FrameSizeMessage());
  Form1->SpinEdit3->SetValue(128);
  Form1->SpinEdit4->SetText("0");  // typed: the box takes 10 at least only when left
  EXPECT_EQ(ConvertExpectingMessage(), FrameSizeMessage());
  Form1->SpinEdit4->SetValue(128);
  EXPECT_EQ(workForm, nullptr);
  // Another folder typed into the field is listed before the checks: no tick of the old list counts.
  std::string typed = MakeDvd("checkstyped", {"C.VOB"});
  Form1->Edit1->SetText(typed);
  Form1->Edit2->SetText(TempFolder("checksout"));
  EXPECT_EQ(ConvertExpectingMessage(), "You should select at least 1 .vob file");
  EXPECT_EQ(VobFolder, typed + "\\VIDEO_TS\\");
}

// A picked folder whose name cannot reach the shell as it stands is refused with a message: one with
// a "?" where the program's code page lacks a character, one with a character the shell's lacks, one
// with a %NAME% the shell would replace.
TEST_F(DunmarrowTest, APickedFolderWhoseNameCannotReachTheShellIsRefused) {
  std::string dvd = MakeDvd("pickedok", {"A.VOB"});
  Form1->ChooseInputFolder(dvd);
  Form1->Edit2->SetText(dvd);
  static std::string picked;
  SetFolderBrowser([](const std::string&) { return picked; });
  for (const auto& [path, variable] : {std::pair{"C:\\Filme\\??\\DVD", false}, {"C:\\Filme\\\x80 DVD", false},
                                       {"C:\\%PATH%dvd", true}}) {
    picked = path;
    for (auto click : {&TForm1::Button6Click, &TForm1::Button7Click})
      EXPECT_EQ(MessageOf(click), FolderNameMessage(path, variable));
    EXPECT_EQ(Form1->Edit1->Text(), dvd);
    EXPECT_EQ(Form1->Edit2->Text(), dvd);
    EXPECT_EQ(VobFolder, dvd + "\\VIDEO_TS\\");
  }
  SetFolderBrowser(nullptr);
}

TEST_F(DunmarrowTest, SelectionButtons) {
  std::string dvd = MakeDvd("select", {"A.VOB", "B.VOB", "C.VOB"});
  Form1->ChooseInputFolder(dvd);
  TListItems* items = Form1->ListView1->Items();
  Form1->ToolButton1Click(nullptr);  // nothing selected: nothing happens
  for (int i = 0; i < items->Count(); ++i) EXPECT_FALSE(items->Item(i)->Checked());
  Form1->ToolButton4Click(nullptr);
  for (int i = 0; i < items->Count(); ++i) EXPECT_TRUE(items->Item(i)->Checked());
  items->Item(0)->SetSelected(true);
  Form1->ToolButton2Click(nullptr);
  EXPECT_FALSE(items->Item(0)->Checked());
  Form1->ToolButton3Click(nullptr);
  for (int i = 0; i < items->Count(); ++i) EXPECT_FALSE(items->Item(i)->Checked());
}

TEST_F(DunmarrowTest, ABatchOfThreeFilesConvertsInListOrderWithProgress) {
  std::string dvd = MakeDvd("batch", {"VTS_01_1.VOB", "VTS_01_2.VOB", "VTS_01_3.VOB"});
  std::string out = TempFolder("out");
  std::string logFile = out + "\\zov.log";
  SetEnvironmentVariableA("ZOV_LOG", logFile.c_str());
  Form1->ChooseInputFolder(dvd);
  Form1->ToolButton4Click(nullptr);
  Form1->Edit2->SetText(out);
  SaveScreenshot(Form1->Handle(), "dunmarrow-main");
  shot = "dunmarrow-work";
  RunBatch();
  ASSERT_TRUE(finished) << log;
  EXPECT_TRUE(workSkinned);
  EXPECT_EQ(workClient.cx, 477);
  EXPECT_EQ(workClient.cy, 267);
  EXPECT_EQ(fileBar, 100);
  EXPECT_EQ(batchBar, 300);
  EXPECT_EQ(status, FinishedMessage(3, 3));
  EXPECT_EQ(log.substr(log.size() - FinishedMessage(3, 3).size() - 2), FinishedMessage(3, 3) + "\r\n");
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(GetFileAttributesA((out + "\\" + std::to_string(n) + ".3gp").c_str()) != INVALID_FILE_ATTRIBUTES, true);
    std::string input = dvd + "\\VIDEO_TS\\VTS_01_" + std::to_string(n) + ".VOB";
    EXPECT_NE(log.find("Converting " + input + " to 3gp video: "), std::string::npos) << log;
  }
  // The encoder received exactly the lines the job built, one per job, in list order.
  std::string received = ReadFileText(logFile);
  for (int n = 1; n <= 3; ++n) {
    std::string input = dvd + "\\VIDEO_TS\\VTS_01_" + std::to_string(n) + ".VOB";
    std::string line = EncoderCommandLine(ProgramPath + "zov.exe", input, 128, 128, out + "\\" + std::to_string(n) + ".3gp");
    EXPECT_NE(received.find(line), std::string::npos) << line << "\n" << received;
  }
  EXPECT_LT(received.find("VTS_01_1"), received.find("VTS_01_2"));
  // The shell ends with its work form.
  EXPECT_TRUE(WaitUntil([] { return LiveDescendants("cmd.exe").empty(); }, 30000));
}

// Files of the batch's names in the output folder are replaced only when the user says so.
TEST_F(DunmarrowTest, ExistingOutputFilesAreReplacedOnlyAfterYes) {
  std::string dvd = MakeDvd("replace", {"VTS_01_1.VOB", "VTS_01_2.VOB"});
  std::string out = TempFolder("replaceout");
  WriteFile(out + "\\1.3gp", "mine");
  Form1->ChooseInputFolder(dvd);
  Form1->ToolButton4Click(nullptr);
  Form1->Edit2->SetText(out);
  replaceAnswer = mrNo;
  RunBatch();
  replaceAnswer = mrYes;
  EXPECT_EQ(question, ReplaceQuestion(out, {"1.3gp"}));
  EXPECT_FALSE(finished);
  EXPECT_EQ(ReadFileText(out + "\\1.3gp"), "mine");
  EXPECT_EQ(GetFileAttributesA((out + "\\2.3gp").c_str()), INVALID_FILE_ATTRIBUTES);
  RunBatch();
  EXPECT_EQ(question, ReplaceQuestion(out, {"1.3gp"}));
  ASSERT_TRUE(finished) << log;
  EXPECT_NE(ReadFileText(out + "\\1.3gp"), "mine");
}

TEST_F(DunmarrowTest, TheShellsFirstPromptBeforeJob1EndsNothing) {
  std::string dvd = MakeDvd("prompt", {"VTS_01_1.VOB", "VTS_01_2.VOB"});
  std::string out = TempFolder("promptout");
  std::string logFile = out + "\\zov.log";
  SetEnvironmentVariableA("ZOV_LOG", logFile.c_str());
  Form1->ChooseInputFolder(dvd);
  Form1->ToolButton4Click(nullptr);
  Form1->Edit2->SetText(out);
  RunBatch(60000, true);
  ASSERT_TRUE(finished) << log;
  std::string received = ReadFileText(logFile);
  for (const char* vob : {"VTS_01_1.VOB", "VTS_01_2.VOB"}) {
    size_t at = received.find(vob);
    EXPECT_TRUE(at != std::string::npos && received.find(vob, at + 1) == std::string::npos) << vob << "\n" << received;
  }
  EXPECT_NE(GetFileAttributesA((out + "\\1.3gp").c_str()), INVALID_FILE_ATTRIBUTES) << log;
}

TEST_F(DunmarrowTest, PathsWithBlanksAndShellCharactersReachTheEncoderWhole) {
  std::string dvd = MakeDvd("Tom&Jerry%20(1)%20", {"VTS_01_1.VOB"});  // no %NAME% the shell knows
  std::string out = TempFolder("out put");
  std::string logFile = out + "\\zov.log";
  SetEnvironmentVariableA("ZOV_LOG", logFile.c_str());
  Form1->ChooseInputFolder(dvd);
  Form1->ToolButton4Click(nullptr);
  Form1->Edit2->SetText(out);
  RunBatch();
  ASSERT_TRUE(finished) << log;
  EXPECT_NE(GetFileAttributesA((out + "\\1.3gp").c_str()), INVALID_FILE_ATTRIBUTES) << log;
  std::string received = ReadFileText(logFile);
  EXPECT_NE(received.find("\"" + dvd + "\\VIDEO_TS\\VTS_01_1.VOB\""), std::string::npos) << received;
  EXPECT_NE(received.find("\"" + out + "\\1.3gp\""), std::string::npos) << received;
}

TEST_F(DunmarrowTest, ALineLongerThan254CharactersReachesTheShellWhole) {
  std::string dvd = MakeDvd("long", {"VTS_01_1.VOB"});
  std::string out = TempFolder("longout");
  std::string logFile = out + "\\zov.log";
  SetEnvironmentVariableA("ZOV_LOG", logFile.c_str());
  std::string deep = out + "\\" + std::string(120, 'd') + "\\" + std::string(60, 'e');
  CreateDirectoryA(deep.substr(0, deep.size() - 61).c_str(), nullptr);
  CreateDirectoryA(deep.c_str(), nullptr);
  Form1->ChooseInputFolder(dvd);
  Form1->ToolButton4Click(nullptr);
  Form1->Edit2->SetText(deep);
  RunBatch();
  ASSERT_TRUE(finished) << log;
  EXPECT_NE(ReadFileText(logFile).find(deep + "\\1.3gp"), std::string::npos);
}

TEST_F(DunmarrowTest, AMissingEncoderIsRefusedAtConvert) {
  std::string saved = ProgramPath;
  ProgramPath = TempFolder("noencoder") + "\\";
  std::string dvd = MakeDvd("noenc", {"VTS_01_1.VOB"});
  Form1->ChooseInputFolder(dvd);
  Form1->ToolButton4Click(nullptr);
  Form1->Edit2->SetText(TempFolder("noencout"));
  const std::string message = ConvertExpectingMessage();
  EXPECT_EQ(message, EncoderMessage(ProgramPath + "zov.exe"));
  ProgramPath = saved;
  EXPECT_EQ(workForm, nullptr);
}

// What would make a job fail or destroy an input is refused at Convert, before the question whether to
// replace files, with nothing started: an output folder the shell would rename, an output that is a
// later job's input, a job's output path longer than the system takes.
TEST_F(DunmarrowTest, JobsThatCannotWorkAreRefusedBeforeTheQuestion) {
  const std::string dvd = MakeDvd("refused", {"VTS_01_1.VOB", "VTS_01_2.VOB"});
  Form1->ChooseInputFolder(dvd);
  Form1->ToolButton4Click(nullptr);
  const std::string named = TempFolder("refused%PATH%");
  WriteFile(named + "\\1.3gp", "mine");
  Form1->Edit2->SetText(named);
  EXPECT_EQ(ConvertExpectingMessage(), FolderNameMessage(named, true));
  const std::string out = TempFolder("refusedout");
  ASSERT_TRUE(CreateHardLinkA((out + "\\1.3gp").c_str(), (dvd + "\\VIDEO_TS\\VTS_01_2.VOB").c_str(), nullptr));
  Form1->Edit2->SetText(out);
  EXPECT_EQ(ConvertExpectingMessage(), OwnInputMessage(out + "\\1.3gp"));
  EXPECT_EQ(ReadFileText(dvd + "\\VIDEO_TS\\VTS_01_2.VOB"), "vob data of VTS_01_2.VOB");
  std::string deep = TempFolder("refuseddeep");
  deep += "\\" + std::string(kLongestPath - 3 - deep.size(), 'd');
  CreateDirectoryW((L"\\\\?\\" + AnsiToWide(deep)).c_str(), nullptr);
  Form1->Edit2->SetText(deep);
  EXPECT_EQ(ConvertExpectingMessage(), PathTooLongMessage(deep + "\\1.3gp"));
  EXPECT_EQ(workForm, nullptr);
}

// Typed relative folders lie in the folder current when the program started, on every Convert,
// though each job start makes the program folder current.
TEST_F(DunmarrowTest, RelativeFoldersNameTheSameFoldersOnTheSecondConvert) {
  const std::string name = "dunmarrow_relative_" + std::to_string(GetCurrentProcessId());
  const std::string root = PathInFolder(name, StartDir), savedDir = ProgramDir;
  for (const char* sub : {"", "\\VIDEO_TS", "\\out"}) CreateDirectoryA((root + sub).c_str(), nullptr);
  WriteFile(root + "\\VIDEO_TS\\VTS_01_1.VOB", "vob");
  DeleteFileA((root + "\\out\\1.3gp").c_str());
  ProgramDir = TempFolder("relativeprogram");  // where a job start goes
  Form1->Edit1->SetText(name);
  Form1->ListFieldsFolder();
  Form1->ToolButton4Click(nullptr);
  Form1->Edit2->SetText(name + "\\out");
  for (int convert = 1; convert <= 2; ++convert) {
    RunBatch();
    EXPECT_EQ(status, FinishedMessage(1, 1)) << log;
  }
  EXPECT_EQ(question, ReplaceQuestion(root + "\\out", {"1.3gp"}));
  ProgramDir = savedDir;
  for (const char* file : {"\\VIDEO_TS\\VTS_01_1.VOB", "\\out\\1.3gp"}) DeleteFileA((root + file).c_str());
  for (const char* sub : {"\\VIDEO_TS", "\\out", ""}) RemoveDirectoryA((root + sub).c_str());
}

// A DVD folder deeper than the system takes, which it would list as empty: refused by name when
// picked, typed or given as the output folder.
TEST_F(DunmarrowTest, APathLongerThanTheSystemTakesIsRefusedWithItsLength) {
  static std::string deep;
  deep = TempFolder("deep");
  while (deep.size() <= kLongestPath) {
    deep += "\\" + std::string(100, 'd');
    CreateDirectoryW((L"\\\\?\\" + AnsiToWide(deep)).c_str(), nullptr);
  }
  CreateDirectoryW((L"\\\\?\\" + AnsiToWide(deep) + L"\\VIDEO_TS").c_str(), nullptr);
  HANDLE vob = CreateFileW((L"\\\\?\\" + AnsiToWide(deep) + L"\\VIDEO_TS\\VTS_01_1.VOB").c_str(), GENERIC_WRITE, 0,
                           nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(vob, INVALID_HANDLE_VALUE);
  CloseHandle(vob);
  const std::string dvd = MakeDvd("shallow", {"A.VOB"});
  Form1->ChooseInputFolder(dvd);
  Form1->ToolButton4Click(nullptr);
  SetFolderBrowser([](const std::string&) { return deep; });
  for (auto click : {&TForm1::Button6Click, &TForm1::Button7Click}) EXPECT_EQ(MessageOf(click), PathTooLongMessage(deep));
  SetFolderBrowser(nullptr);
  EXPECT_EQ(Form1->Edit1->Text(), dvd);
  EXPECT_EQ(Form1->Edit2->Text(), "");
  Form1->Edit2->SetText(deep);
  EXPECT_EQ(ConvertExpectingMessage(), PathTooLongMessage(deep));
  Form1->Edit1->SetText(deep);
  EXPECT_EQ(ConvertExpectingMessage(), PathTooLongMessage(deep));
  EXPECT_EQ(workForm, nullptr);
}

// The parser fed line by line, with a work form of two jobs present and its own shell as the sender.
class ParserTest : public DunmarrowTest {
 protected:
  void SetUp() override {
    DunmarrowTest::SetUp();
    Form1->ListBox1->Items()->Clear();
    Form1->ListBox1->Items()->Add("E:\\VIDEO_TS\\a.vob");
    Form1->ListBox1->Items()->Add("E:\\VIDEO_TS\\b.vob");
    Form1->Edit2->SetText(TempFolder("parser"));
    form = Create<TworkForm>(Application);  // with a shell of its own
    workForm = form;
    batch = form->Batch;
    TJobBatchSeam::SetPromptDirs(*batch, "C:\\Conv", "E:\\VIDEO_TS");
    State().parseState = TParseState::Duration;
    Feed(batch->StatusMarker() + "ready");  // the shell has taken its setup
  }
  // A form freed without its close leaves no shell behind.
  void TearDown() override {
    workForm = nullptr;
    if (form) form->Free();
    EXPECT_TRUE(WaitUntil([] { return LiveDescendants("cmd.exe").empty(); }, 30000));
  }
  void Feed(const std::string& line) { batch->HandleOutputLine(batch->ShellRunner(), line, otEntireLine); }
  JobState& State() { return TJobBatchSeam::State(*batch); }
  TworkForm* form = nullptr;
  TJobBatch* batch = nullptr;
};

TEST_F(ParserTest, StatesMoveOnDurationThenFrameRateThenProgressAndPrompt) {
  form->ProgressBar1->SetPosition(40);
  Feed("C:\\Conv>");  // the shell's first prompt, before it has read the job's line
  Feed("C:\\Conv>C:\\Conv\\zov.exe -y -i E:\\VIDEO_TS\\a.vob");
  EXPECT_EQ(batch->ParseState(), TParseState::Duration);
  Feed("  Duration: 00:01:23.45, st");  // a line cut short counts while it reads
  EXPECT_EQ(batch->ParseState(), TParseState::FrameRate);
  EXPECT_EQ(State().durationSeconds, 83);
  Feed("  Duration: 00:01:23.45, start: 0.000000, bitrate: 7597 kb/s");  // now ignored
  EXPECT_EQ(batch->ParseState(), TParseState::FrameRate);
  Feed("    Stream #0.0: Video: mpeg2video, yuv420p, 720x576, 25.00 fps(r)");
  EXPECT_EQ(batch->ParseState(), TParseState::Progress);
  EXPECT_EQ(State().frameRate, 25);
  Feed("frame=  498 q=2.0 size=     123kB time=41.5 bitrate=  96.0kbits/s");
  EXPECT_EQ(State().frameCount, 498);
  EXPECT_EQ(form->ProgressBar1->Position(), 50);
  EXPECT_EQ(form->ProgressBar2->Position(), 50);  // job 1 of 2 half done: a quarter of the batch
  EXPECT_EQ(form->Label3->Caption(), "frame=  498 q=2.0 size=     123kB time=41.5 bitrate=  96.0kbits/s");
  Feed("frame=  oops q=2.0");  // does not convert: the status changes, the bar stays
  EXPECT_EQ(form->ProgressBar1->Position(), 50);
  Feed("c:\\conv>");  // another letter case is not the prompt
  Feed("C:\\Conv> ");
  EXPECT_FALSE(form->Button2->Enabled());
}

TEST_F(ParserTest, PromptOfTheInputFolderEndsTheLastJob) {
  const std::string output = TempFolder("parser") + "\\2.3gp";
  TJobBatchSeam::Watch(*batch).Sent(output, "");
  WriteFile(output, "3gp");
  State().parseState = TParseState::Progress;
  State().lineReached = true;
  TJobBatchSeam::SetFileIndex(*batch, 2);  // the last job
  Feed("E:\\VIDEO_TS>");
  Feed(batch->StatusMarker() + "0");
  EXPECT_TRUE(form->Button2->Enabled());
  EXPECT_EQ(form->ProgressBar1->Position(), 100);
  EXPECT_EQ(form->Label3->Caption(), "Finished: 1 of 2 converted.");
}

// A stall check that fell due while a job start lets messages through would start yet another job. The
// file bar is empty from the job's start.
TEST_F(ParserTest, TheStallTimerIsOffWhileAJobStartLetsMessagesThrough) {
  struct Probe {
    TworkForm* form;
    int ticks = 0;
    bool stallCheckOn = false;
    int fileBar = -1;
    void Tick(TObject* Sender) {
      static_cast<TTimer*>(Sender)->SetEnabled(false);
      ++ticks;
      stallCheckOn = form->Timer2->Enabled();
      fileBar = form->ProgressBar1->Position();
    }
  } probe{form};
  const std::string output = TempFolder("probe") + "\\1.3gp";
  TJobBatchSeam::Watch(*batch).Sent(output, "");
  WriteFile(output, "3gp");  // job 1 converted: its bar is full
  State().parseState = TParseState::Progress;
  State().lineReached = true;
  form->Timer2->SetEnabled(true);  // job 1's stall check still runs when its prompt ends it
  TTimer* due = Create<TTimer>(nullptr);
  due->SetInterval(1);
  due->SetOnTimer(TNotifyEvent::Bind<&Probe::Tick>(&probe));
  Sleep(50);
  Feed("C:\\Conv>");
  Feed(batch->StatusMarker() + "0");
  due->Free();
  ASSERT_EQ(probe.ticks, 1);
  EXPECT_FALSE(probe.stallCheckOn);
  EXPECT_EQ(probe.fileBar, 0);
  EXPECT_EQ(batch->Converted(), 1);
  EXPECT_EQ(batch->FileIndex(), 2);
  EXPECT_TRUE(form->Timer2->Enabled());  // job 2's own
  form->Timer2->SetEnabled(false);
}

TEST_F(ParserTest, LinesFromAnEarlierShellAreIgnored) {
  State().parseState = TParseState::Progress;
  State().lineReached = true;
  TDosCommand* stale = Create<TDosCommand>(nullptr);
  batch->HandleOutputLine(stale, "C:\\Conv>", otBeginningOfLine);
  EXPECT_FALSE(form->Button2->Enabled());
  stale->Free();
}

}  // namespace
