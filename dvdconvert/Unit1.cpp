#include "Unit1.h"

#include <shlobj.h>

#include "ConvertChecks.h"
#include "Dialogs.h"
#include "JobText.h"
#include "Pelvardi_filelib.h"
#include "SysUtils.h"
#include "working.h"

TForm1* Form1 = nullptr;
bool IsNT = false;
std::string ProgramPath;
std::string ProgramDir;
std::string VobFolder;
std::string StartDir;

DEFINE_COMPONENT(TForm1, TForm, ({}),
                 ({Handler<&TForm1::FormCreate>("FormCreate"), Handler<&TForm1::Button6Click>("Button6Click"),
                   Handler<&TForm1::Button7Click>("Button7Click"),
                   Handler<&TForm1::ToolButton1Click>("ToolButton1Click"),
                   Handler<&TForm1::ToolButton2Click>("ToolButton2Click"),
                   Handler<&TForm1::ToolButton3Click>("ToolButton3Click"),
                   Handler<&TForm1::ToolButton4Click>("ToolButton4Click"),
                   Handler<&TForm1::Button1Click>("Button1Click"), Handler<&TForm1::Label7Click>("Label7Click"),
                   Handler<&TForm1::Edit1Exit>("Edit1Exit")}))

namespace {
TFolderBrowser folderBrowser = BrowseForFolder;
}

void SetFolderBrowser(TFolderBrowser Browser) { folderBrowser = Browser ? Browser : BrowseForFolder; }

namespace {
// The browser gives a long folder name cut short; the whole name is the one folder beside it that
// begins with the cut one.
std::wstring WholePath(const std::wstring& path) {
  const size_t slash = path.rfind(L'\\');
  if (path.empty() || slash == std::wstring::npos || GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
    return path;
  const std::wstring parent = path.substr(0, slash + 1);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((L"\\\\?\\" + path + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return path;
  std::wstring whole;
  int folders = 0;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      whole = parent + found.cFileName;
      ++folders;
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return folders == 1 ? whole : path;
}
}  // namespace

std::string BrowseForFolder(const std::string& Title) {
  BROWSEINFOA info{};
  info.hwndOwner = Application->Handle();
  info.lpszTitle = Title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  HWND from = GetActiveWindow();
  // The browser is modal to its owner only: keep the program's other windows out of reach too.
  std::vector<HWND> disabled;
  for (int i = 0; i < Screen->CustomFormCount(); ++i) {
    TCustomForm* f = Screen->CustomForms(i);
    if (f->HandleAllocated() && IsWindowEnabled(f->Handle())) {
      disabled.push_back(f->Handle());
      EnableWindow(f->Handle(), FALSE);
    }
  }
  // The wide name, whole: the ANSI one gives a look-alike for a letter the code page lacks and
  // nothing for a path longer than the system takes; both are refused by name.
  std::vector<wchar_t> path(32768, L'\0');
  PIDLIST_ABSOLUTE list = SHBrowseForFolderA(&info);
  if (list) {
    if (!SHGetPathFromIDListEx(list, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT)) path[0] = L'\0';
    CoTaskMemFree(list);
  }
  for (HWND w : disabled) EnableWindow(w, TRUE);
  // The closed browser leaves the activation with its hidden owner.
  if (from && IsWindow(from)) SetActiveWindow(from);
  return WideToAnsi(WholePath(path.data()));
}

void TForm1::Loaded() {
  TForm::Loaded();
  zubSkinEngine1 = FindOwned<TzubSkinEngine>(this, "zubSkinEngine1");
  Label7 = FindOwned<TLabel>(this, "Label7");
  Edit1 = FindOwned<TEdit>(this, "Edit1");
  Edit2 = FindOwned<TEdit>(this, "Edit2");
  Edit3 = FindOwned<TEdit>(this, "Edit3");
  ListView1 = FindOwned<TListView>(this, "ListView1");
  SpinEdit3 = FindOwned<TSpinEdit>(this, "SpinEdit3");
  SpinEdit4 = FindOwned<TSpinEdit>(this, "SpinEdit4");
  ListBox1 = FindOwned<TListBox>(this, "ListBox1");
  HelpRouter1 = FindOwned<THelpRouter>(this, "HelpRouter1");
  GameInfo1 = FindOwned<TGameInfo>(this, "GameInfo1");
}

void TForm1::FormCreate(TObject*) {
  IsNT = UpperCase(GameInfo1->OSPlatform()).find("NT") != std::string::npos;
  ProgramPath = GetFilePath(Application->ExeName());
  ProgramDir = GetFileDir(Application->ExeName());
  StartDir = GetCurrentDir();
  Application->SetHelpFile(GetFilePath(Application->ExeName()) + "quorra.chm");
}

namespace {
// The folder browser's pick, or "" after a cancel or a pick that the jobs could not use (said in a box).
std::string PickFolder() {
  std::string picked = folderBrowser("Select Directory");
  std::string problem = PickedFolderProblem(picked);
  if (problem.empty()) return picked;
  ShowMessage(problem);
  return "";
}
}  // namespace

void TForm1::Button6Click(TObject*) { ChooseInputFolder(PickFolder()); }

void TForm1::Edit1Exit(TObject*) { ListFieldsFolder(); }

void TForm1::ChooseInputFolder(const std::string& Picked) {
  if (!Picked.empty()) Edit1->SetText(Picked);
  if (!Edit1->Text().empty()) ListFieldsFolder();  // after a cancel, the folder the field names
}

std::string TForm1::FieldFolder(TEdit* Field) { return PathInFolder(Field->Text(), StartDir); }

void TForm1::ListFieldsFolder() {
  const std::string folder = FieldFolder(Edit1);
  std::string dir;
  if (!Trim(Edit1->Text()).empty()) {
    bool root = folder.size() >= 2 && folder.compare(folder.size() - 2, 2, ":\\") == 0;
    std::string candidate = folder + (root ? "VIDEO_TS" : "\\VIDEO_TS");
    dir = IncludeTrailingBackslash(DirectoryExists(candidate) ? candidate : folder);
  }
  if (UpperCase(dir) == UpperCase(VobFolder)) return;  // listed already: the ticks stay
  if (dir.empty())
    ListView1->Items()->Clear();
  else
    ListVobFiles(dir, ListView1);
  VobFolder = dir;
}

void TForm1::ListVobFiles(std::string Dir, TListView* List) {
  List->Items()->BeginUpdate();
  List->Items()->Clear();
  if (Dir.empty() || Dir.back() != '\\') Dir += '\\';
  TSearchRec found;
  if (FindFirst(Dir + "*.vob", faReadOnly | faHidden | faSysFile | faArchive, found) == 0) {
    do {
      TListItem* item = List->Items()->Add();
      item->SetCaption(found.Name);
      item->SubItems()->Add(IntToStr(found.Size));
    } while (FindNext(found) == 0);
    FindClose(found);
  }
  List->Items()->EndUpdate();
}

bool TForm1::AnyVobChecked() {
  for (int i = 0; i < ListView1->Items()->Count(); ++i)
    if (ListView1->Items()->Item(i)->Checked()) return true;
  return false;
}

void TForm1::Button7Click(TObject*) {
  std::string picked = PickFolder();
  if (!picked.empty()) Edit2->SetText(picked);
}

void TForm1::ToolButton1Click(TObject*) {
  try {
    if (TListItem* row = ListView1->Selected()) row->SetChecked(true);
  } catch (...) {
  }
}

void TForm1::ToolButton2Click(TObject*) {
  try {
    if (TListItem* row = ListView1->Selected()) row->SetChecked(false);
  } catch (...) {
  }
}

void TForm1::ToolButton4Click(TObject*) {
  for (int i = 0; i < ListView1->Items()->Count(); ++i) ListView1->Items()->Item(i)->SetChecked(true);
}

void TForm1::ToolButton3Click(TObject*) {
  for (int i = 0; i < ListView1->Items()->Count(); ++i) ListView1->Items()->Item(i)->SetChecked(false);
}

void TForm1::Button1Click(TObject*) {
  ListFieldsFolder();
  if (Trim(Edit1->Text()).empty()) return ShowMessage("You should set the input path.");
  // A folder the system cannot list would read as one without .vob files.
  if (PathTooLong(VobFolder + "*.vob")) return ShowMessage(PathTooLongMessage(Edit1->Text()));
  if (ListView1->Items()->Count() == 0) return ShowMessage("no vob file for conversion");
  if (!AnyVobChecked()) return ShowMessage("You should select at least 1 .vob file");
  if (Trim(Edit2->Text()).empty()) return ShowMessage("You should set the output path.");
  const std::string output = FieldFolder(Edit2);
  if (PathTooLong(output)) return ShowMessage(PathTooLongMessage(output));
  if (!DirectoryExists(output)) return ShowMessage(OutputFolderMessage(output));

  ListBox1->Items()->Clear();
  for (int i = 0; i < ListView1->Items()->Count(); ++i) {
    TListItem* item = ListView1->Items()->Item(i);
    if (item->Checked()) ListBox1->Items()->Add(VobFolder + item->Caption());
  }
  TConvertRequest request{.Jobs = {},
                          .Folders = {FieldFolder(Edit1), output},
                          .Encoder = ProgramPath + "zov.exe",
                          .Width = SpinEdit3->Value(),
                          .Height = SpinEdit4->Value()};
  for (int n = 1; n <= ListBox1->Items()->Count(); ++n)
    request.Jobs.push_back({ListBox1->Items()->Strings(n - 1), JobOutputFile(output, n)});
  if (std::string problem = ConvertProblem(request); !problem.empty()) return ShowMessage(problem);
  const std::string question = ReplaceQuestionFor(request);
  if (!question.empty() && MessageDlg(question, {mbYes, mbNo}) != mrYes) return;
  // The work form reads the field: it names the folder in full, whatever folder a job makes current.
  Edit2->SetText(output);
  workForm = Create<TworkForm>(Application);
  workForm->ShowModal();
  workForm->Release();
  workForm = nullptr;
}

void TForm1::Label7Click(TObject*) { HelpRouter1->ShowHelpContents(); }
